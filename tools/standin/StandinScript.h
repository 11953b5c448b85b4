#pragma once
// Loads a script of sticky routes and chat rules from JSON into a stand-in server, so the whole
// application can run against it. The form:
//   {"routes": [{"method": "GET", "path": "/v1/agents", "match": "exact" | "prefix",
//                "status": 200, "headers": [["Name", "value"], ...],
//                and one of "envelope": <data> (wrapped as {"code":0,"msg":"success","data":...}),
//                "json": <any value>, "body": "text", "file": "path"}, ...],
//    "chat": {"token": "<expected bare token>",
//             "rpc": [{"method": "subscribe_user", "result": <any>, "notify": [<frame>, ...]}]},
//    "backend": <the seed of the stateful backend, see StandinBackend::seed>}
// In reply bodies "${base}" stands for the server's base URL, so apply the script after start().
// A "backend" section enables the server's backend, which answers what the routes and rules do
// not; it reads the catalogues that the routes serve, so the routes are applied first.

#include <QJsonObject>
#include <QString>

namespace quorvel::standin {

class StandinServer;

class StandinScript {
public:
    // Applies the script; returns an empty text on success, otherwise what is wrong with it.
    static QString apply(StandinServer& server, const QJsonObject& script);
    // Reads the JSON file and applies it.
    static QString applyFile(StandinServer& server, const QString& path);
};

} // namespace quorvel::standin
