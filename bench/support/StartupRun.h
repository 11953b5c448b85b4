#pragma once
// What the start-up benchmark and the application window it starts agree on.

namespace quorvel::bench::startup {

// Agents the stand-in lists for the signed-in window.
constexpr int kAgents = 100;
// How long a window is left to settle after its first paint before its memory is read.
constexpr int kSettleMs = 300;
// The access token the stand-in accepts.
inline const char* const kToken = "standin-access-token";

} // namespace quorvel::bench::startup
