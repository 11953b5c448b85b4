#pragma once
// One invitation code of the signed-in user. Identified by its code; no equality.

#include "model/JsonCoding.h"

#include <QString>

#include <cstdint>

namespace quorvel {

struct InviteCode {
    QString code;
    std::int64_t inviteUserId = 0; // the user who signed up with it; 0 while unused

    const QString& identity() const { return code; }

    // Backend form: "code" and "invite_user_id", both required.
    static InviteCode fromJson(const JsonReader& r);

    // "    \ncode: <code>,\ninviteUserId: <id>\n"
    QString description() const;
};

} // namespace quorvel
