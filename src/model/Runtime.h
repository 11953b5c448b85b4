#pragma once
// The runtime manifest of one runtime version: versions and download addresses of the parts that
// desktop agents need. Decoded only.

#include "model/JsonCoding.h"

#include <QString>

namespace quorvel {

struct Runtime {
    // The further dependencies and the browser; every key optional (empty text when absent).
    struct ExtraData {
        QString dependenciesVersion;
        QString dependenciesUrl;
        QString chromiumVersion;
        QString chromiumUrl;

        static ExtraData fromJson(const JsonReader& r);
    };

    QString code;
    QString pyEnvVersion;
    QString pyEnvUrl;
    QString pyModulesVersion;
    QString pyModulesUrl;
    ExtraData extraData; // required object

    static Runtime fromJson(const JsonReader& r);
};

} // namespace quorvel
