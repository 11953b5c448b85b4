#!/usr/bin/env bash
# Draws every screen and sheet of the application in light and dark, in English and German, into
# PNG files under build/screens/ (<screen>-<locale>-<theme>.png), from the stand-in backend's fixed
# data on the offscreen platform, so the whole interface can be looked at without running it.
# Installs what is missing and builds only the picture program. Safe to run again.
#   scripts/screens.sh                       # everything
#   scripts/screens.sh --only profile,invite # some screens (see --list)
#   scripts/screens.sh --locales en,ja       # other languages
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
cd "$QUORVEL_ROOT"

ensure_packages

# The test build (the picture program is built with the tests); shared with scripts/test.sh.
BUILD_DIR="${QUORVEL_TEST_BUILD_DIR:-$QUORVEL_ROOT/build/asan}"
export CCACHE_BASEDIR="$QUORVEL_ROOT" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S "$QUORVEL_ROOT" -B "$BUILD_DIR" -G Ninja \
        -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
        -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" -DQUORVEL_SANITIZE=ON -DQUORVEL_BUILD_TESTS=ON
fi
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target quorvel-screens

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$QUORVEL_ROOT/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

OUT="$QUORVEL_ROOT/build/screens"
mkdir -p "$OUT"
# A private D-Bus session and Secret Service, as for the tests: nothing touches the user's own.
exec tests/support/with-secret-service.sh \
    "$BUILD_DIR/tests/ui/screens/quorvel-screens" --out "$OUT" "$@"
