/*
 * Decodes the start-up answer, whose three fields are all required, and formats it as text.
 */
#include "model/Bootstrap.h"

namespace quorvel {

Bootstrap Bootstrap::fromJson(const JsonReader& r)
{
    Bootstrap out;
    out.latestVersion = r.required<QString>(u"latestVersion");
    out.runtimeVersion = r.required<QString>(u"runtimeVersion");
    out.deprecated = r.required<bool>(u"deprecated");
    return out;
}

QString Bootstrap::description() const
{
    // Joined by concatenation rather than placeholders, so a percent sign in a version text stays
    // unchanged.
    return QStringLiteral("[Bootstrap]:\n    Latest Version: ") + latestVersion + QStringLiteral("\n    Runtime Version: ")
        + runtimeVersion + QStringLiteral("\n    Deprecated: ") + (deprecated ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace quorvel
