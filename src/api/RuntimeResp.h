#pragma once
// The data of "v1/app/runtime_version/<platform>/<version>": the runtime manifest.

#include "model/JsonCoding.h"
#include "model/Runtime.h"

namespace quorvel {

struct RuntimeResp {
    Runtime runtimeVersion;

    static RuntimeResp fromJson(const JsonReader& reader) { return RuntimeResp{reader.required<Runtime>(u"runtimeVersion")}; }
};

} // namespace quorvel
