#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs
# every test with ctest. Safe to run again.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
cd "$QUORVEL_ROOT"

ensure_packages
if [ -x tests/support/setup-node-peers.sh ]; then
    tests/support/setup-node-peers.sh
fi

BUILD_DIR="${QUORVEL_TEST_BUILD_DIR:-$QUORVEL_ROOT/build/asan}"
# Line tables are enough for the sanitizers' reports and keep a cold build within CI's time on two
# cores. Shared subsystem libraries keep the test programs small: linked statically, each carried
# its own copy of the instrumented libraries and the build took about 9 GiB of disk.
configure_and_build "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
    -DQUORVEL_SANITIZE=ON -DQUORVEL_BUILD_TESTS=ON -DQUORVEL_SHARED_LIBS=ON -DQUORVEL_TEST_HOOK=ON

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$QUORVEL_ROOT/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Tests run in a private D-Bus session with a private, unlocked Secret Service, never against
# the user's own keyring.
exec tests/support/with-secret-service.sh \
    ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" "$@"
