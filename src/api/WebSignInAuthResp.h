#pragma once
// The data of the sign-in code exchange: the newly issued access token.

#include "model/JsonCoding.h"

namespace quorvel {

struct WebSignInAuthResp {
    QString accessToken;

    static WebSignInAuthResp fromJson(const JsonReader& reader)
    {
        return WebSignInAuthResp{reader.required<QString>(u"accessToken")};
    }
};

} // namespace quorvel
