#!/usr/bin/env bash
# Fuzzes every parser family of outside input: builds the harnesses in fuzz/ with clang and
# libFuzzer (AddressSanitizer and UndefinedBehaviorSanitizer) in build/fuzz, runs each one for the
# given number of seconds (default 60), several at a time on at most half of the cores, starting
# from its seed corpus in fuzz/corpus/<harness>, and reports what they found.
#
#   scripts/fuzz.sh [seconds] [harness ...]
#
# Inputs that crash, hang or exhaust memory are kept in build/fuzz/findings/<harness>/; replay one
# with build/fuzz/fuzz/fuzz_<harness> <file>. New interesting inputs collect in
# build/fuzz/corpus/<harness>/. The exit status is 1 when anything was found.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
cd "$QUORVEL_ROOT"

SECONDS_EACH="${1:-60}"
shift || true
if ! [[ "$SECONDS_EACH" =~ ^[0-9]+$ ]] || [ "$SECONDS_EACH" -lt 1 ]; then
    echo "usage: scripts/fuzz.sh [seconds] [harness ...]" >&2
    exit 2
fi

# libFuzzer and the sanitizer runtimes come with clang's compiler-rt.
QUORVEL_PACKAGES+=(clang libclang-rt-14-dev)
ensure_packages

BUILD_DIR="${QUORVEL_FUZZ_BUILD_DIR:-$QUORVEL_ROOT/build/fuzz}"
JOBS=$(( $(nproc) / 2 ))
[ "$JOBS" -ge 1 ] || JOBS=1

# clang 14 cannot emit the "function" check for coroutine frames ("Cannot represent a difference
# across sections"); every other check of UndefinedBehaviorSanitizer stays on.
SANITIZE="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
export CCACHE_BASEDIR="$QUORVEL_ROOT"
export CCACHE_NOHASHDIR=1
cmake -S "$QUORVEL_ROOT" -B "$BUILD_DIR" -G Ninja \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-g -O1" -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DCMAKE_C_FLAGS="$SANITIZE" -DCMAKE_CXX_FLAGS="$SANITIZE" \
    -DQUORVEL_SANITIZE=OFF -DQUORVEL_BUILD_TESTS=ON -DQUORVEL_FUZZ_LIBFUZZER=ON >/dev/null
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target quorvel_fuzz_all

if [ "$#" -gt 0 ]; then
    HARNESSES=("$@")
else
    mapfile -t HARNESSES < <(find fuzz/corpus -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
fi
for h in "${HARNESSES[@]}"; do
    if [ ! -x "$BUILD_DIR/fuzz/fuzz_$h" ]; then
        echo "error: no harness named '$h'" >&2
        exit 2
    fi
done

RUN_DIR="$BUILD_DIR/run"
rm -rf "$RUN_DIR"
mkdir -p "$RUN_DIR/logs" "$RUN_DIR/tmp"
# Findings are those of this run; the grown corpora carry over to the next.
for h in "${HARNESSES[@]}"; do
    rm -rf "$BUILD_DIR/findings/$h"
done

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$QUORVEL_ROOT/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
# The harnesses' scratch folders stay inside the build folder.
export TMPDIR="$RUN_DIR/tmp"

# run_one <harness>: fuzzes one harness for SECONDS_EACH seconds; its log goes to logs/<harness>.log.
# Fork mode keeps fuzzing after a finding, so every harness gets its full time.
run_one() {
    local h="$1"
    local corpus="$BUILD_DIR/corpus/$h" findings="$BUILD_DIR/findings/$h"
    mkdir -p "$corpus" "$findings"
    local status=0
    "$BUILD_DIR/fuzz/fuzz_$h" "$corpus" "$QUORVEL_ROOT/fuzz/corpus/$h" \
        -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
        -max_total_time="$SECONDS_EACH" -timeout=30 -rss_limit_mb=3072 \
        -artifact_prefix="$findings/" -print_final_stats=1 -close_fd_mask=1 \
        >"$RUN_DIR/logs/$h.log" 2>&1 || status=$?
    echo "$status" >"$RUN_DIR/logs/$h.status"
}
export -f run_one
export BUILD_DIR RUN_DIR SECONDS_EACH QUORVEL_ROOT

echo "Fuzzing ${#HARNESSES[@]} harnesses for ${SECONDS_EACH} s each, $JOBS at a time"
printf '%s\n' "${HARNESSES[@]}" | xargs -P "$JOBS" -I{} bash -c 'run_one "$@"' _ {}

FAILURE_PATTERN='fuzz property failed at [^ ]+ [^(]*|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer): [a-zA-Z-]+( on [a-z-]+)?|[^ ]+:[0-9]+:[0-9]+: runtime error: .*'
found=0
printf '\n%-22s %14s %8s  %s\n' "harness" "executions" "corpus" "result"
for h in "${HARNESSES[@]}"; do
    log="$RUN_DIR/logs/$h.log"
    status=$(cat "$RUN_DIR/logs/$h.status" 2>/dev/null || echo "?")
    last=$(grep -E '^#[0-9]+: ' "$log" | tail -n 1 || true)
    runs=$(sed -nE 's/^#([0-9]+): .*/\1/p' <<<"$last")
    failures=$(sed -nE 's#.*oom/timeout/crash: ([0-9]+/[0-9]+/[0-9]+).*#\1#p' <<<"$last")
    size=$(find "$BUILD_DIR/corpus/$h" -type f | wc -l)
    if [ "$status" = "0" ] && [ "${failures:-0/0/0}" = "0/0/0" ]; then
        printf '%-22s %14s %8s  %s\n' "$h" "${runs:-?}" "$size" "no finding"
        continue
    fi
    found=1
    printf '%-22s %14s %8s  %s\n' "$h" "${runs:-?}" "$size" \
        "FINDINGS (oom/timeout/crash ${failures:-?}, exit status $status), inputs in $BUILD_DIR/findings/$h:"
    # Each kept input replayed once: the distinct kinds of failure, how often, and one input of each.
    declare -A count=() example=()
    for input in "$BUILD_DIR/findings/$h"/*; do
        [ -f "$input" ] || continue
        kind=$(timeout 120 "$BUILD_DIR/fuzz/fuzz_$h" -runs=1 "$input" 2>&1 | grep -m1 -oE "$FAILURE_PATTERN" || true)
        kind="${kind:-$(basename "$input" | cut -d- -f1) without a report on replay}"
        count["$kind"]=$(( ${count["$kind"]:-0} + 1 ))
        example["$kind"]="$input"
    done
    for kind in "${!count[@]}"; do
        printf '        %4d x %s\n               e.g. %s\n' "${count[$kind]}" "$kind" "${example[$kind]}"
    done
    unset count example
done
echo
echo "Logs: $RUN_DIR/logs; findings: $BUILD_DIR/findings"
exit "$found"
