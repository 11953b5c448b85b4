#pragma once
// The answer to the start-up check: the newest application version, the runtime version the
// application needs and the backend's deprecation flag.

#include "model/JsonCoding.h"

#include <QString>

namespace quorvel {

struct Bootstrap {
    QString latestVersion;
    QString runtimeVersion;
    bool deprecated = false;

    // Backend form: all three keys required.
    static Bootstrap fromJson(const JsonReader& r);

    // "[Bootstrap]:\n    Latest Version: …\n    Runtime Version: …\n    Deprecated: true|false"
    QString description() const;
};

} // namespace quorvel
