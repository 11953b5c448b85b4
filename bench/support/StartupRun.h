#pragma once
// What the start-up benchmark and the application window it starts agree on.

#include <chrono>

namespace quorvel::bench::startup {

// Agents the stand-in lists for the signed-in window.
constexpr int kAgents = 100;
// How long a window is left to settle after its first paint before its memory is read.
constexpr int kSettleMs = 300;
// The access token the stand-in accepts.
inline const char* const kToken = "standin-access-token";

// The moment of a child's first paint as the child reports it ("PAINTED <n>"): nanoseconds of the
// monotonic clock the parent reads too, so the parent's own event loop never delays the figure.
inline long long monotonicNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace quorvel::bench::startup
