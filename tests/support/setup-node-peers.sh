#!/usr/bin/env bash
# Installs the npm packages of every test folder that has a package.json (local EVM node, Solana
# runtime, reference libraries for cross-checks). Installs again only when package.json or the
# lock file changed since the last install.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
if ! command -v npm >/dev/null 2>&1; then
    echo "npm is missing" >&2
    exit 1
fi
while IFS= read -r manifest; do
    dir="$(dirname "$manifest")"
    stamp="$dir/node_modules/.quorvel-stamp"
    want="$(cat "$dir/package.json" "$dir/package-lock.json" 2>/dev/null | sha256sum | cut -d' ' -f1)"
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
        continue
    fi
    echo "npm install in ${dir#$root/}"
    if [ -f "$dir/package-lock.json" ]; then
        (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
    else
        (cd "$dir" && npm install --no-audit --no-fund --loglevel=error)
    fi
    echo "$want" > "$stamp"
done < <(find "$root/tests" -name package.json -not -path '*/node_modules/*' | sort)
