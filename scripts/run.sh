#!/usr/bin/env bash
# Installs what is missing, builds in release mode and starts the application.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
cd "$QUORVEL_ROOT"

ensure_packages
BUILD_DIR="${QUORVEL_RUN_BUILD_DIR:-$QUORVEL_ROOT/build/release}"
configure_and_build "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BUILD_TESTS=OFF

APP="$BUILD_DIR/src/app/quorvel"
if [ ! -x "$APP" ]; then
    echo "The libraries are built, but the application window does not exist yet; nothing to start." >&2
    exit 2
fi
exec "$APP" "$@"
