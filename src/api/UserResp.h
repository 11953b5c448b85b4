#pragma once
// The data of "v1/user": the user.

#include "model/JsonCoding.h"
#include "model/User.h"

namespace quorvel {

struct UserResp {
    UserPtr user;

    static UserResp fromJson(const JsonReader& reader) { return UserResp{reader.required<UserPtr>(u"user")}; }
};

} // namespace quorvel
