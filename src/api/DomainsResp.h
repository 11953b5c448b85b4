/*
 * Wraps the required "domains" array in a typed list; Domain's JSON coding handles each element.
 */
#pragma once
// The data of "v1/agent_domains".

#include "model/Domain.h"
#include "model/JsonCoding.h"

#include <QList>

namespace quorvel {

struct DomainsResp {
    QList<Domain> domains;

    static DomainsResp fromJson(const JsonReader& reader) { return DomainsResp{reader.required<QList<Domain>>(u"domains")}; }
};

} // namespace quorvel
