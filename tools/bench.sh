#!/usr/bin/env bash
# Builds Release and runs every benchmark program under build/release/bench, then prints one table:
# each benchmark's time, its ratio to the raw library doing the same work (counters named x...),
# heap allocations per frame and draw calls where a benchmark counts them.
#
#   tools/bench.sh                 everything but the ten-minute soak
#   tools/bench.sh --soak          the soak alone (memory over ten minutes of game time)
#   BENCH_FILTER=BattleFrame tools/bench.sh    only benchmarks whose name matches
set -euo pipefail
cd "$(dirname "$0")/.."

filter="${BENCH_FILTER:-.}"
skip="-BM_ArenaSoak"
if [[ "${1:-}" == "--soak" ]]; then
    filter="BM_ArenaSoak"
    skip=""
fi

[[ -f build/release/build.ninja ]] || cmake --preset release >/dev/null
cmake --build --preset release -- -j"${JOBS:-2}" >/dev/null

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
for exe in build/release/bench/*_bench; do
    [[ -x "$exe" ]] || continue
    name="$(basename "$exe")"
    # Google Benchmark takes one filter; a leading '-' excludes. Both are applied in turn.
    list="$("$exe" --benchmark_list_tests --benchmark_filter="$filter" 2>/dev/null || true)"
    [[ -n "$skip" ]] && list="$(grep -v -- "${skip#-}" <<<"$list" || true)"
    [[ -n "$list" ]] || continue
    regex="^($(paste -sd'|' <<<"$(sed 's/[][().*+?^$|\\]/\\&/g' <<<"$list")"))\$"
    echo "running $name" >&2
    "$exe" --benchmark_filter="$regex" --benchmark_format=json --benchmark_out="$out/$name.json" \
        --benchmark_out_format=json >/dev/null 2>"$out/$name.log" || {
        echo "$name failed:" >&2
        tail -5 "$out/$name.log" >&2
    }
done

python3 - "$out" <<'PY'
import glob, json, os, sys

rows = []
for path in sorted(glob.glob(os.path.join(sys.argv[1], "*.json"))):
    try:
        data = json.load(open(path))
    except ValueError:
        continue
    for b in data.get("benchmarks", []):
        rows.append((os.path.basename(path)[:-5], b))

def fmt_time(b):
    if b.get("error_occurred"):
        return "ERROR: " + b.get("error_message", "")
    t = b.get("real_time", 0)
    return ("%.3g %s" if t < 1000 else "%.0f %s") % (t, b.get("time_unit", ""))

fixed = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
         "real_time", "cpu_time", "time_unit", "family_index", "per_family_instance_index",
         "error_occurred", "error_message", "aggregate_name", "aggregate_unit"}
head = ["program", "benchmark", "time", "x raw", "allocs/frame", "draw calls", "other"]
table = [head]
for prog, b in rows:
    extra = {k: v for k, v in b.items() if k not in fixed}
    ratios = " ".join("%s=%.2f" % (k, v) for k, v in sorted(extra.items()) if k.startswith("x"))
    allocs = extra.get("allocsPerFrame")
    draws = next((v for k, v in extra.items() if k.lower().startswith("draw")), None)
    other = " ".join("%s=%.4g" % (k, v) for k, v in sorted(extra.items())
                     if not k.startswith("x") and k != "allocsPerFrame" and not k.lower().startswith("draw")
                     and isinstance(v, (int, float)))
    table.append([prog, b["name"], fmt_time(b), ratios, "" if allocs is None else "%.1f" % allocs,
                  "" if draws is None else "%.0f" % draws, other])
widths = [max(len(r[i]) for r in table) for i in range(len(head) - 1)]
for r in table:
    print("  ".join(c.ljust(w) for c, w in zip(r, widths)) + "  " + r[-1])
PY
