#pragma once
// One module of the catalogue: a building block of a skill's workflow. Equal and hashed by id.
// Its plain-key JSON is also the drag-and-drop payload of the skill editor.

#include "model/AgentModuleConfig.h"
#include "model/AssetCatalog.h"
#include "model/JsonCoding.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace quorvel {

struct AgentModule {
    std::int64_t id = 0;
    QString name;
    QString icon; // image URL; empty when none
    QString summary; // empty when none
    std::int64_t status = 0; // 1 active, 2 paused, anything else draft
    bool hidden = false; // not offered in the palette
    std::optional<QString> desc; // "description", markdown
    std::optional<QString> guideUrl; // read as "" when missing
    AgentModuleConfig config;
    QString createdAt; // ISO 8601 text as sent
    QString updatedAt;

    std::int64_t identity() const { return id; }
    bool operator==(const AgentModule& other) const { return id == other.id; }

    // "id", "name", "status", "config", "createdAt", "updatedAt" required.
    static AgentModule fromJson(const JsonReader& r);
    // The eleven keys in order; "description" and "guideUrl" only when present.
    JsonValue toJson() const;

    // aGreen for status 1, aOrange for 2, AccentColor otherwise.
    const ColorResource& statusColor() const;

    // Multi-line debug text naming id, name, icon, summary, status and desc.
    QString description() const;
};

size_t qHash(const AgentModule& module, size_t seed = 0);

} // namespace quorvel
