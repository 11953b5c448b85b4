/*
 * Builds the manifest from JSON by looking up each key by its literal name. The outer decoder
 * demands all six of its keys, whereas the nested one accepts any of its four being absent.
 */
#include "model/Runtime.h"

namespace quorvel {

Runtime::ExtraData Runtime::ExtraData::fromJson(const JsonReader& r)
{
    ExtraData out;
    out.dependenciesVersion = r.optional<QString>(u"dependenciesVersion");
    out.dependenciesUrl = r.optional<QString>(u"dependenciesUrl");
    out.chromiumVersion = r.optional<QString>(u"chromiumVersion");
    out.chromiumUrl = r.optional<QString>(u"chromiumUrl");
    return out;
}

Runtime Runtime::fromJson(const JsonReader& r)
{
    Runtime out;
    out.code = r.required<QString>(u"code");
    out.pyEnvVersion = r.required<QString>(u"pyEnvVersion");
    out.pyEnvUrl = r.required<QString>(u"pyEnvUrl");
    out.pyModulesVersion = r.required<QString>(u"pyModulesVersion");
    out.pyModulesUrl = r.required<QString>(u"pyModulesUrl");
    // An empty object is enough here and leaves the four nested texts empty.
    out.extraData = r.required<ExtraData>(u"extraData");
    return out;
}

} // namespace quorvel
