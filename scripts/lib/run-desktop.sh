#!/usr/bin/env bash
# The desktop part of scripts/run.sh, once the build is done:
#   scripts/lib/run-desktop.sh <quorvel program> <stand-in program> [application arguments...]
# Registers the quorvel:// handler for this user, starts the stand-in backend on 127.0.0.1, points
# every address of the application at it, switches the user's settings to the development
# environment (the only one that honours those addresses) and runs the application. The
# stand-in stops when the application exits. QUORVEL_HOSTED=1 runs the application against the
# hosted service instead (no stand-in, settings left as they are).
set -euo pipefail

APP="$1"
STANDIN="$2"
shift 2
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# The scheme handler: a desktop file that starts this build with the callback URL, and the icon it
# names, in the user's part of the hicolor theme as a scalable picture.
APPS_DIR="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
ICONS_DIR="${XDG_DATA_HOME:-$HOME/.local/share}/icons/hicolor"
mkdir -p "$APPS_DIR" "$ICONS_DIR/scalable/apps"
install -m 0644 "$ROOT/src/ui/kit/images/icon.svg" "$ICONS_DIR/scalable/apps/quorvel.svg"
# Icon caches notice a changed theme folder by its time.
touch "$ICONS_DIR"
sed "s|^Exec=quorvel %u|Exec=$APP %u|" "$ROOT/src/app/quorvel.desktop" > "$APPS_DIR/quorvel.desktop"
if command -v update-desktop-database >/dev/null; then update-desktop-database "$APPS_DIR" || true; fi
if command -v xdg-mime >/dev/null; then xdg-mime default quorvel.desktop x-scheme-handler/quorvel || true; fi

if [ "${QUORVEL_HOSTED:-0}" = 1 ]; then
    exec "$APP" "$@"
fi

[ -x "$STANDIN" ] || { echo "quorvel-standin was not built ($STANDIN)" >&2; exit 2; }
OUTPUT="$(mktemp)"
"$STANDIN" > "$OUTPUT" &
STANDIN_PID=$!
trap 'kill "$STANDIN_PID" 2>/dev/null || true; rm -f "$OUTPUT"' EXIT

# The stand-in prints, among other lines, one line "export NAME=value NAME=value ..." with the
# addresses the application is to use. Only complete lines are read (read fails on a line still
# being written), and of that line only QUORVEL_* assignments are taken; nothing of it is run.
ADDRESSES=""
for _ in $(seq 1 100); do
    while IFS= read -r line; do
        case "$line" in
            "export QUORVEL_"*) ADDRESSES="${line#export }"; break ;;
        esac
    done < "$OUTPUT"
    [ -n "$ADDRESSES" ] && break
    kill -0 "$STANDIN_PID" 2>/dev/null || { echo "the stand-in did not start" >&2; exit 2; }
    sleep 0.1
done
[ -n "$ADDRESSES" ] || { echo "the stand-in printed no addresses" >&2; exit 2; }
read -r -a ASSIGNMENTS <<< "$ADDRESSES"
for assignment in "${ASSIGNMENTS[@]}"; do
    name="${assignment%%=*}"
    [[ "$name" =~ ^QUORVEL_[A-Z_]+$ ]] || continue
    export "$name=${assignment#*=}"
done
[ -n "${QUORVEL_API_BASE_URL:-}" ] || { echo "the stand-in named no API address" >&2; exit 2; }

# Addresses are honoured only in the development environment.
CONF="${XDG_CONFIG_HOME:-$HOME/.config}/quorvel/quorvel.conf"
mkdir -p "$(dirname "$CONF")"
if ! grep -q '^environment=Dev' "$CONF" 2>/dev/null; then
    echo "Switching this user's settings to the development environment ($CONF)."
    if grep -q '^environment=' "$CONF" 2>/dev/null; then
        sed -i 's/^environment=.*/environment=Dev/' "$CONF"
    elif grep -q '^\[General\]' "$CONF" 2>/dev/null; then
        sed -i 's/^\[General\]/[General]\nenvironment=Dev/' "$CONF"
    else
        printf '[General]\nenvironment=Dev\n' >> "$CONF"
    fi
fi
echo "Against the local stand-in: ${QUORVEL_API_BASE_URL}"
"$APP" "$@"
