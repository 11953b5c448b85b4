/*
 * Lets the runtime tests write and read whole files, make an agent from just an id, and see
 * whether a path is taken.
 */
#pragma once
// Small file helpers for the runtime host's tests.

#include "model/Agent.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace quorvel::test {

inline void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    file.write(content);
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    // The marker makes a failed comparison show that the file is absent rather than empty.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

inline AgentPtr makeAgent(qint64 id)
{
    auto agent = std::make_shared<Agent>();
    agent->setId(id);
    return agent;
}

inline bool exists(const QString& path)
{
    // QFileInfo::exists follows links, so a link whose target is gone needs the second check to
    // count.
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

} // namespace quorvel::test
