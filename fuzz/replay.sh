#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz": clang with libFuzzer and the address and
# undefined-behaviour sanitizers; only the targets and the libraries they link), replays every
# committed input of fuzz/corpus/<target>/, then fuzzes each target for a short bounded time.
# A crash, a sanitizer report, a leak or a hang fails the script; the input that did it is left as
# build/fuzz/artifacts/<target>-crash-... (replay it: build/fuzz/fuzz/fuzz_<target> <file>).
#   ROTMARCH_FUZZ_SECONDS  seconds per target after the replay (default 10; 0: replay only)
#   ROTMARCH_FUZZ_JOBS     targets fuzzed at once (default: half the cores)
set -euo pipefail
cd "$(dirname "$0")/.."
source cmake/packages.sh
source cmake/configure.sh
rotmarch_packages+=(clang libclang-rt-14-dev llvm)  # libFuzzer and the sanitizers' runtimes, the symbolizer
rotmarch_install_packages
rotmarch_configure fuzz
cmake --build --preset fuzz

seconds="${ROTMARCH_FUZZ_SECONDS:-10}"
jobs="${ROTMARCH_FUZZ_JOBS:-$(( ($(nproc) + 1) / 2 ))}"
bin=build/fuzz/fuzz
artifacts=build/fuzz/artifacts
mkdir -p "$artifacts"
targets=()
for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# -timeout: an input that takes longer is a hang; -rss_limit_mb: one that grows without end.
export FUZZ_FLAGS="-timeout=20 -rss_limit_mb=3072 -print_final_stats=1"
export bin artifacts seconds

# fuzz_one TARGET [libFuzzer arguments]: runs the target over its corpus, output in its log.
fuzz_one() {
  local t="$1" log="$artifacts/$1.log"
  shift
  # shellcheck disable=SC2086
  if "$bin/fuzz_$t" $FUZZ_FLAGS -artifact_prefix="$artifacts/$t-" "$@" "fuzz/corpus/$t" >"$log" 2>&1; then
    echo "== $t: $(awk '/^stat::number_of_executed_units/ {print $2}' "$log") inputs, ok"
  else
    echo "== $t FAILED (log: $log)"
    tail -n 40 "$log"
    return 1
  fi
}
export -f fuzz_one

failed=0
for t in "${targets[@]}"; do fuzz_one "$t" -runs=0 || failed=1; done
[ "$failed" -eq 0 ] || exit 1
[ "$seconds" -gt 0 ] || exit 0

# New inputs go to a scratch folder (the first folder given): the committed corpus stays as it is.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export scratch
printf '%s\n' "${targets[@]}" |
  xargs -P "$jobs" -I{} bash -c 'mkdir -p "$scratch/$1" && fuzz_one "$1" -max_total_time="$seconds" "$scratch/$1"' _ {} ||
  failed=1
exit "$failed"
