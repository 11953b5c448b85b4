#!/usr/bin/env bash
# Runs a command inside a private D-Bus session with its own unlocked gnome-keyring Secret Service
# and a throw-away home folder, so tests never touch the user's own keyring, settings or data.
set -euo pipefail
if [ "${QUORVEL_IN_PRIVATE_SESSION:-}" = 1 ]; then
    exec "$@"
fi
scratch="$(mktemp -d "${TMPDIR:-/tmp}/quorvel-test-session.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
export QUORVEL_TEST_HOME="$scratch/home"
mkdir -p "$QUORVEL_TEST_HOME/run"
chmod 700 "$QUORVEL_TEST_HOME/run"
dbus-run-session -- bash -c '
    export HOME="$QUORVEL_TEST_HOME"
    export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
    export XDG_RUNTIME_DIR="$HOME/run"
    export QUORVEL_IN_PRIVATE_SESSION=1
    printf "quorvel-test-keyring" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    "$@"
' bash "$@"
