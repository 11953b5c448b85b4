#!/usr/bin/env bash
# The set-up of scripts/run.sh on a desktop (scripts/lib/run-desktop.sh) with the real stand-in
# and, in the application's place, a program that records what it was given: every address the
# application reads points at 127.0.0.1 and answers there, the settings are switched to the
# development environment (keeping the rest), the quorvel:// handler starts the given program,
# and the stand-in stops with the application.
#   run-desktop-test.sh <quorvel-standin program>
set -euo pipefail
STANDIN="$1"
SOURCE_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
SCRATCH="$(mktemp -d)"
trap 'rm -rf "$SCRATCH"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The addresses the application takes from its environment, as its entry point lists them.
mapfile -t NAMES < <(grep -o '"QUORVEL_[A-Z_]*_URL"' "$SOURCE_DIR/src/app/Startup.cpp" | tr -d '"' | sort -u)
[ "${#NAMES[@]}" -ge 4 ] || fail "the list of address variables was not found in src/app/Startup.cpp"
for name in "${NAMES[@]}"; do unset "$name"; done
unset QUORVEL_HOSTED

export HOME="$SCRATCH/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
mkdir -p "$XDG_CONFIG_HOME/quorvel"
printf '[General]\nenvironment=Pro\nlanguage=de\n' > "$XDG_CONFIG_HOME/quorvel/quorvel.conf"

# In the application's place: records its arguments, its QUORVEL_* variables and, for each
# address, whether something answers on its host and port while it runs.
export RECORD="$SCRATCH/record"
APP="$SCRATCH/app"
cat > "$APP" <<'APP_EOF'
#!/usr/bin/env bash
echo "args $*" > "$RECORD"
env | grep '^QUORVEL_' | sed 's/^/env /' >> "$RECORD" || true
for value in $(env | grep '^QUORVEL_' | cut -d= -f2-); do
    if [[ "$value" =~ ^[a-z]+://([^/:]+):([0-9]+) ]]; then
        if (exec 3<>"/dev/tcp/${BASH_REMATCH[1]}/${BASH_REMATCH[2]}") 2>/dev/null; then
            echo "answers $value" >> "$RECORD"
        fi
    fi
done
APP_EOF
chmod +x "$APP"

"$SOURCE_DIR/scripts/lib/run-desktop.sh" "$APP" "$STANDIN" --first "quorvel://x" > "$SCRATCH/out" 2>&1 \
    || { cat "$SCRATCH/out" >&2; fail "the set-up did not run the application"; }
[ -f "$RECORD" ] || fail "the application was not started"
grep -qx 'args --first quorvel://x' "$RECORD" || fail "the arguments were not passed on: $(head -n 1 "$RECORD")"

port=""
for name in "${NAMES[@]}"; do
    value="$(sed -n "s/^env $name=//p" "$RECORD")"
    [ -n "$value" ] || fail "$name was not given to the application"
    [[ "$value" =~ ^(http|ws)://127\.0\.0\.1:([0-9]+)(/|$) ]] || fail "$name points elsewhere: $value"
    port="${BASH_REMATCH[2]}"
    grep -qxF "answers $value" "$RECORD" || fail "nothing answered on $name ($value)"
done

conf="$XDG_CONFIG_HOME/quorvel/quorvel.conf"
grep -qx 'environment=Dev' "$conf" || fail "the settings were not switched to development: $(cat "$conf")"
grep -qx 'language=de' "$conf" || fail "the other settings were not kept: $(cat "$conf")"
grep -qx "Exec=$APP %u" "$XDG_DATA_HOME/applications/quorvel.desktop" || fail "the quorvel:// handler does not start this build"
grep -qx "Icon=quorvel" "$XDG_DATA_HOME/applications/quorvel.desktop" || fail "the desktop file names no icon"
icon="$XDG_DATA_HOME/icons/hicolor/scalable/apps/quorvel.svg"
cmp -s "$icon" "$SOURCE_DIR/src/ui/kit/images/icon.svg" || fail "the icon was not installed into the hicolor theme"

# The stand-in has gone with the application.
for _ in $(seq 1 50); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "PASS"; exit 0; }
    sleep 0.1
done
fail "the stand-in still runs after the application ended"
