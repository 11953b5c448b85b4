#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them (or the ones named as arguments).
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
cd "$QUORVEL_ROOT"

ensure_packages
if [ -x tests/support/setup-node-peers.sh ]; then
    tests/support/setup-node-peers.sh
fi
BUILD_DIR="${QUORVEL_BENCH_BUILD_DIR:-$QUORVEL_ROOT/build/bench}"
configure_and_build "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_BENCHMARKS=ON

export QT_QPA_PLATFORM=offscreen
names=("$@")
if [ "${#names[@]}" -eq 0 ]; then
    mapfile -t names < <(find "$BUILD_DIR/bench" -maxdepth 1 -type f -executable -name '*_bench' -printf '%f\n' | sort)
fi
# The start-up benchmark starts the application as it starts for a user, reading its secrets: every
# benchmark runs in a private D-Bus session with its own Secret Service, as the tests do.
for name in "${names[@]}"; do
    echo "== $name"
    tests/support/with-secret-service.sh "$BUILD_DIR/bench/$name" --benchmark_min_time=0.5
done
