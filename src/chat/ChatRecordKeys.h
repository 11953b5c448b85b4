#pragma once
// The chat records carry their snake_case JSON keys themselves, so they read the same whether the
// decoder converts keys from snake_case or not.

#include "model/JsonCoding.h"

namespace quorvel::chatkeys {

// The key to look up: the wire name for a plain reader, its camelCase form for a converting one.
inline QStringView key(const JsonReader& reader, QStringView wire, QStringView camel)
{
    return reader.style() == KeyStyle::SnakeCase ? camel : wire;
}

} // namespace quorvel::chatkeys
