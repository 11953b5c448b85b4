#pragma once
// One price of a price answer: the token's address and its last price as decimal text.

#include "model/JsonCoding.h"

#include <QString>

namespace quorvel {

struct VantuPrice {
    QString address;
    QString lastPrice;

    bool operator==(const VantuPrice&) const = default;

    static VantuPrice fromJson(const JsonReader& reader)
    {
        return {reader.required<QString>(u"address"), reader.required<QString>(u"lastPrice")};
    }
};

} // namespace quorvel
