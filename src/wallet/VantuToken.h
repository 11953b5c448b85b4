#pragma once
// One token of a price request: its symbol and contract address (empty for a native coin).

#include <QString>

namespace quorvel {

struct VantuToken {
    QString symbol;
    QString address;

    bool operator==(const VantuToken&) const = default;
};

} // namespace quorvel
