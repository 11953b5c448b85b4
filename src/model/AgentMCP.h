#pragma once
// An agent's MCP endpoint settings. No equality: writing it always notifies.

#include "model/JsonCoding.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace quorvel {

struct AgentMCP {
    std::int64_t mcpStatus = 0; // 0: endpoint off; any other value: on
    std::optional<QString> mcpToken; // the endpoint's token (a credential)
    QString mcpUrl;

    // The MCP settings reply: "mcp_status" required; a missing or null token reads as a present,
    // empty token; a missing URL as empty.
    static AgentMCP fromJson(const JsonReader& r);

    // Debug form with the token masked.
    QString debugText() const;
};

} // namespace quorvel
