#!/usr/bin/env bash
# Installs what is missing, builds in release mode, starts the local stand-in backend on
# 127.0.0.1, registers the quorvel:// handler for this user and starts the application against
# the stand-in in the development environment. The stand-in stops when the application exits.
# QUORVEL_HOSTED=1 starts the application against the hosted service instead (no stand-in).
# Without a display (neither DISPLAY nor WAYLAND_DISPLAY set) it runs the scripted tour of the
# whole application on the offscreen platform instead and leaves a screenshot of every step in
# build/tour/.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
cd "$QUORVEL_ROOT"

ensure_packages

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: running the scripted tour of the application offscreen instead."
    tests/support/setup-node-peers.sh
    # The tour drives the test build (the release build has no driver socket), the same build
    # that scripts/test.sh makes, configured the same way so neither rebuilds after the other.
    TOUR_BUILD_DIR="${QUORVEL_TEST_BUILD_DIR:-$QUORVEL_ROOT/build/asan}"
    QUORVEL_BUILD_TARGETS="quorvel quorvel-sandbox tour_test" configure_and_build "$TOUR_BUILD_DIR" \
        -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" -DQUORVEL_SANITIZE=ON -DQUORVEL_BUILD_TESTS=ON \
        -DQUORVEL_SHARED_LIBS=ON -DQUORVEL_TEST_HOOK=ON
    export QT_QPA_PLATFORM=offscreen
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=0"
    export LSAN_OPTIONS="suppressions=$QUORVEL_ROOT/tests/support/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export QUORVEL_SOURCE_DIR="$QUORVEL_ROOT" QUORVEL_BUILD_DIR="$TOUR_BUILD_DIR"
    export QUORVEL_TOUR_SHOTS="$QUORVEL_ROOT/build/tour"
    status=0
    tests/support/with-secret-service.sh "$TOUR_BUILD_DIR/tests/tour/tour_test" || status=$?
    echo
    echo "Screenshots of every step of the tour: $QUORVEL_TOUR_SHOTS/"
    ls "$QUORVEL_TOUR_SHOTS" 2>/dev/null | sed 's/^/  /' || true
    exit "$status"
fi
BUILD_DIR="${QUORVEL_RUN_BUILD_DIR:-$QUORVEL_ROOT/build/release}"
configure_and_build "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BUILD_TESTS=OFF

APP="$BUILD_DIR/bin/quorvel"
STANDIN="$(find "$BUILD_DIR" -type f -name quorvel-standin -perm -u+x | head -n 1)"
[ -x "$APP" ] || { echo "quorvel was not built ($APP)" >&2; exit 2; }
exec scripts/lib/run-desktop.sh "$APP" "$STANDIN" "$@"
