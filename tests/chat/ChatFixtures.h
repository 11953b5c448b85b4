#pragma once
// Reads the JSON fixtures of the chat tests from the source tree.

#include "model/JsonValue.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <stdexcept>

namespace quorvel::test {

inline QByteArray chatFixture(const QString& name)
{
    QFile file(qEnvironmentVariable("QUORVEL_SOURCE_DIR") + QStringLiteral("/tests/chat/fixtures/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture " + name.toStdString());
    return file.readAll().trimmed();
}

} // namespace quorvel::test
