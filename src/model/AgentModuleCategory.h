#pragma once
// One category of the module catalogue. Equal and hashed by id.

#include "model/AgentModule.h"
#include "model/JsonCoding.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace quorvel {

struct AgentModuleCategory {
    std::int64_t id = 0;
    QString name;
    QList<AgentModule> modules; // in the backend's order, hidden ones included

    std::int64_t identity() const { return id; }
    bool operator==(const AgentModuleCategory& other) const { return id == other.id; }

    // "id", "name" and "modules" required.
    static AgentModuleCategory fromJson(const JsonReader& r);
    JsonValue toJson() const;

    // The modules whose hidden flag is false, in order.
    QList<AgentModule> visibleModules() const;
};

size_t qHash(const AgentModuleCategory& category, size_t seed = 0);

} // namespace quorvel
