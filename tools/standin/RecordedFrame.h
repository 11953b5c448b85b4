#pragma once
// One WebSocket message that a chat client sent to the stand-in backend.

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace quorvel::standin {

struct RecordedFrame {
    bool binary = false;
    QByteArray data;
    // Which connection sent it (counts up from 1 per accepted handshake).
    int connection = 0;

    QString text() const { return QString::fromUtf8(data); }
    // The frame as a JSON object; empty when it is not one.
    QJsonObject json() const { return QJsonDocument::fromJson(data).object(); }
};

} // namespace quorvel::standin
