#pragma once
// The data of "v1/app/version/<platform>/<version>": one application version.

#include "model/JsonCoding.h"
#include "model/Version.h"

namespace quorvel {

struct VersionResp {
    Version version;

    static VersionResp fromJson(const JsonReader& reader) { return VersionResp{reader.required<Version>(u"version")}; }
};

} // namespace quorvel
