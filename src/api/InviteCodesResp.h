#pragma once
// The data of "v1/user/invite_codes": the user's invitation codes.

#include "model/InviteCode.h"
#include "model/JsonCoding.h"

#include <QList>

namespace quorvel {

struct InviteCodesResp {
    QList<InviteCode> inviteCodes;

    static InviteCodesResp fromJson(const JsonReader& reader)
    {
        return InviteCodesResp{reader.required<QList<InviteCode>>(u"inviteCodes")};
    }
};

} // namespace quorvel
