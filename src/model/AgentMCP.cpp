/*
 * Reads an agent's MCP settings from a reply and prints them with the token masked.
 */
#include "model/AgentMCP.h"

namespace quorvel {

AgentMCP AgentMCP::fromJson(const JsonReader& r)
{
    AgentMCP out;
    out.mcpStatus = r.required<std::int64_t>(u"mcpStatus");
    out.mcpToken = r.optional<QString>(u"mcpToken");
    out.mcpUrl = r.optional<QString>(u"mcpUrl");
    return out;
}

QString AgentMCP::debugText() const
{
    // Keeps three cases apart without printing a credential: nil for no token, a pair of quotes
    // for an empty one, the mask for the rest.
    const QString token = !mcpToken ? QStringLiteral("nil")
        : mcpToken->isEmpty()       ? QStringLiteral("\"\"")
                                    : QStringLiteral("<redacted>");
    return QStringLiteral("MCP(mcpStatus: %1, mcpToken: %2, mcpUrl: \"%3\")").arg(QString::number(mcpStatus), token, mcpUrl);
}

} // namespace quorvel
