/*
 * Fills a Domain from a JSON reader, one key per member, and hashes it by id alone. That matches
 * the equality, so domains with one id count as duplicates even when their names differ.
 */
#include "model/Domain.h"

#include <QHashFunctions>

namespace quorvel {

Domain Domain::fromJson(const JsonReader& r)
{
    Domain out;
    out.id = r.required<std::int64_t>(u"id");
    out.name = r.required<QString>(u"name");
    out.icon = r.optional<QString>(u"icon");
    out.desc = r.optional<QString>(u"description");
    out.level = r.required<std::int64_t>(u"level");
    out.defaultModel = r.required<QString>(u"defaultModel");
    out.defaultThinkDeepLevel = r.required<std::int64_t>(u"defaultThinkDeepLevel");
    out.defaultRuntime = r.optional<QString>(u"defaultRuntime");
    return out;
}

size_t qHash(const Domain& domain, size_t seed)
{
    return ::qHash(domain.id, seed);
}

} // namespace quorvel
