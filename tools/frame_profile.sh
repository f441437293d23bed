#!/usr/bin/env bash
# Instructions per battle frame, averaged over the frames of one benchmark run under callgrind
# (the benchmark switches instrumentation on around its timed loop only).
#
#   tools/frame_profile.sh            200 zombies, the 40 costliest functions (inclusive)
#   tools/frame_profile.sh 50 80      50 zombies, 80 functions
#   PROFILE_SELF=1 tools/frame_profile.sh    by each function's own instructions instead
set -euo pipefail
cd "$(dirname "$0")/.."
zombies="${1:-200}"
rows="${2:-40}"
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
[[ -x build/release/bench/game_bench ]] || { cmake --preset release >/dev/null && cmake --build --preset release --target game_bench >/dev/null; }

out="$(mktemp)"
trap 'rm -f "$out"' EXIT
valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out" build/release/bench/game_bench \
    --benchmark_filter="BM_BattleFrame/${zombies}\$" --benchmark_min_time=1 >/dev/null 2>&1

python3 - "$out" "$rows" "${PROFILE_SELF:-0}" <<'PY'
import re, subprocess, sys
path, rows, self_cost = sys.argv[1], int(sys.argv[2]), sys.argv[3] == "1"
names, frames = {}, 0
lines = open(path).read().split("\n")
for i, line in enumerate(lines):
    m = re.match(r"c?fn=\((\d+)\)(?: (.*))?", line)
    if m and m.group(2):
        names[m.group(1)] = m.group(2)
    if line.startswith("cfn="):
        m = re.match(r"cfn=\((\d+)\)", line)
        if "Engine::RunFrame" in names.get(m.group(1), ""):
            frames += int(lines[i + 1].split()[0].split("=")[1])
if not frames:
    sys.exit("no frame was recorded")
args = ["callgrind_annotate", "--threshold=100"] + ([] if self_cost else ["--inclusive=yes"]) + [path]
text = subprocess.run(args, capture_output=True, text=True).stdout
print(f"{frames} frames; instructions per frame{' (own)' if self_cost else ' (inclusive)'}")
shown = 0
for line in text.split("\n"):
    m = re.match(r"\s*([\d,]+) \([^)]*\)\s+(.*)", line)
    if not m:
        continue
    name = re.sub(r" \[[^]]*\]$", "", m.group(2)).replace("???:", "")
    print(f"{int(m.group(1).replace(',', '')) / frames / 1e6:9.2f} M  {name[:140]}")
    shown += 1
    if shown >= rows:
        break
PY
