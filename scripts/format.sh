#!/usr/bin/env bash
# Formats the C++ sources with clang-format and the style in .clang-format. With --check it only
# lists the files that would change and exits 1 when there are any.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
cd "$QUORVEL_ROOT"

if ! command -v clang-format >/dev/null 2>&1; then
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends clang-format
fi

mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v '^fuzz/.*/corpus/')
if [ "${1:-}" = "--check" ]; then
    changed=0
    for f in "${files[@]}"; do
        if ! clang-format --style=file "$f" | cmp -s "$f" -; then
            echo "$f"
            changed=1
        fi
    done
    exit "$changed"
fi
clang-format --style=file -i "${files[@]}"
