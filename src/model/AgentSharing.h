#pragma once
// An agent's sharing data. No equality: writing it always notifies.

#include "model/JsonCoding.h"

#include <QString>

namespace quorvel {

struct AgentSharing {
    QString sharingAt; // as sent, not parsed
    QString sharingCode;

    // Every key optional: empty text.
    static AgentSharing fromJson(const JsonReader& r);
    QString debugText() const;
};

} // namespace quorvel
