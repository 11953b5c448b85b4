#pragma once
// What a desktop agent needs before it starts, as the backend describes it: environment variables
// set over the process environment, and files (path relative to the agent's folder -> Base64 of
// the UTF-8 content). All three members are required; the keys inside env and files are data and
// are taken exactly as received.

#include "model/JsonCoding.h"

#include <QMap>
#include <QString>

namespace quorvel {

struct AgentRuntime {
    QString runtime;
    QMap<QString, QString> env;
    QMap<QString, QString> files;

    static AgentRuntime fromJson(const JsonReader& reader)
    {
        AgentRuntime result;
        result.runtime = reader.required<QString>(u"runtime");
        result.env = reader.required<QMap<QString, QString>>(u"env");
        result.files = reader.required<QMap<QString, QString>>(u"files");
        return result;
    }
};

} // namespace quorvel
