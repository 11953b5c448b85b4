#pragma once
// A transient notice shown over the window for a short while: an error or a plain message.

#include <QString>
#include <QUuid>

#include <chrono>

namespace quorvel {

struct ToastMessage {
    QUuid id = QUuid::createUuid();
    bool isError = false;
    QString text;

    // How long a toast stays on screen.
    static constexpr std::chrono::milliseconds duration{2000};

    // A new error notice with a fresh id.
    static ToastMessage error(QString text) { return ToastMessage{QUuid::createUuid(), true, std::move(text)}; }

    bool operator==(const ToastMessage& other) const = default;
};

} // namespace quorvel
