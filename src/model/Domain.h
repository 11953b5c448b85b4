#pragma once
// One agent domain: the field of work a new agent is created in, with the model, think-deep level
// and runtime the creation form proposes. Equal, hashed and identified by id.

#include "model/JsonCoding.h"

#include <QString>

#include <cstdint>

namespace quorvel {

struct Domain {
    std::int64_t id = 0;
    QString name;
    QString icon;
    QString desc; // wire key "description"
    std::int64_t level = 0;
    QString defaultModel;
    std::int64_t defaultThinkDeepLevel = 0;
    QString defaultRuntime;

    std::int64_t identity() const { return id; }
    bool operator==(const Domain& other) const { return id == other.id; }

    // Backend form: "id", "name", "level", "default_model", "default_think_deep_level" required;
    // "icon", "description", "default_runtime" read as empty when missing or null.
    static Domain fromJson(const JsonReader& r);
};

size_t qHash(const Domain& domain, size_t seed = 0);

} // namespace quorvel
