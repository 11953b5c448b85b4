#pragma once
// The envelope of every answer of the token price service: {code, message, data}.

#include "model/JsonCoding.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace quorvel {

template <typename Payload>
struct VantuAPIResp {
    std::int64_t code = 0;
    QString message;
    std::optional<Payload> data; // a missing and a null member both read as nothing

    static VantuAPIResp fromJson(const JsonReader& reader)
    {
        return {reader.required<std::int64_t>(u"code"), reader.required<QString>(u"message"),
                reader.optionalValue<Payload>(u"data")};
    }
};

} // namespace quorvel
