#pragma once
// One release of the application. Equal when platform and code are equal.

#include "model/JsonCoding.h"

#include <QString>

#include <cstdint>

namespace quorvel {

struct Version {
    std::int64_t platform = 0;
    QString code; // dotted version text
    QString name;
    QString desc; // wire key "description"
    QString downloadUrl;
    bool deprecated = false;

    bool operator==(const Version& other) const { return platform == other.platform && code == other.code; }

    // Backend form: all six keys required.
    static Version fromJson(const JsonReader& r);

    // "    \ncode: …,\nname: …,\ndescription: …,\ndownloadUrl: …,\ndeprecated: true|false\n"
    QString description() const;
};

size_t qHash(const Version& version, size_t seed = 0);

} // namespace quorvel
