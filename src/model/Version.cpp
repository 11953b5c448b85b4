/*
 * Decodes a release from JSON, lays it out as readable text and hashes it for Qt's hash
 * containers.
 */
#include "model/Version.h"

#include <QHashFunctions>

namespace quorvel {

Version Version::fromJson(const JsonReader& r)
{
    Version out;
    out.platform = r.required<std::int64_t>(u"platform");
    out.code = r.required<QString>(u"code");
    out.name = r.required<QString>(u"name");
    out.desc = r.required<QString>(u"description");
    out.downloadUrl = r.required<QString>(u"downloadUrl");
    out.deprecated = r.required<bool>(u"deprecated");
    return out;
}

QString Version::description() const
{
    return QStringLiteral("    \ncode: ") + code + QStringLiteral(",\nname: ") + name + QStringLiteral(",\ndescription: ") + desc
        + QStringLiteral(",\ndownloadUrl: ") + downloadUrl + QStringLiteral(",\ndeprecated: ")
        + (deprecated ? QStringLiteral("true") : QStringLiteral("false")) + u'\n';
}

size_t qHash(const Version& version, size_t seed)
{
    // Uses just the two fields that operator== compares, so equal versions hash alike; mixing in
    // name or deprecated would make lookups in a QHash or QSet miss equal entries.
    return qHashMulti(seed, version.platform, version.code);
}

} // namespace quorvel
