#!/usr/bin/env bash
# Times the Find Files page of the real main window (Start to "Finished.") against
# `pelmar find` on the same search, at 10,000 and 100,000 results. See bench/README-find.md.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build="$root/build/bench"
runs=5
counts=(10000 100000)
before=""

while [[ $# -gt 0 ]]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        --counts) IFS=, read -r -a counts <<< "$2"; shift 2 ;;
        --before) before=$2; shift 2 ;;
        -h|--help) echo "usage: $0 [--build DIR] [--before DIR] [--runs N] [--counts 10000,100000]"; exit 0 ;;
        *) echo "unknown argument: $1" >&2; exit 2 ;;
    esac
done

if [[ ! -x "$build/bench/bench_findpage" || ! -x "$build/pelmar" ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELMAR_BENCH=ON >/dev/null
    cmake --build "$build" --target pelmar bench_findpage -j4 >/dev/null
fi

times=$(mktemp)
for n in "${counts[@]}"; do
    corpus=${TMPDIR:-/tmp}/pelmar-findpage-$n
    if [[ ! -f "$corpus/.complete" ]]; then
        rm -rf "$corpus"
        python3 - "$corpus" "$n" <<'PY'
import os, sys
corpus, n = sys.argv[1], int(sys.argv[2])
body = b"".join(b"N%04d G01 X12.500 Y-3.250 F200\r\n" % i for i in range(60))
for i in range(n):
    d = os.path.join(corpus, f"cell{i // 1000:03d}")
    if i % 1000 == 0:
        os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, f"prog{i:06d}.src"), "wb") as f:
        f.write(body + b"(PLUNGE MILL)\r\n" + body)
open(os.path.join(corpus, ".complete"), "w").close()
PY
    fi
    # With --before, the build of another version (its bench/bench_findpage and its pelmar) is
    # timed in the same run, alternately with this one.
    for ((round = 0; round < runs; ++round)); do
        for b in "$build" ${before:+"$before"}; do
            state=$(mktemp -d)
            chmod 700 "$state"
            run=(env XDG_CONFIG_HOME="$state" XDG_STATE_HOME="$state" XDG_RUNTIME_DIR="$state"
                 "$b/bench/bench_findpage" "$corpus" "plunge mill" "*.src" 1)
            if [[ -n "${DISPLAY:-}" ]]; then
                QT_QPA_PLATFORM=xcb "${run[@]}"
            else
                xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb "${run[@]}"
            fi | sed "s#^#$b #" >> "$times"
            rm -rf "$state"
        done
    done
done
python3 - "$times" <<'PY'
import re, statistics, sys
rows = {}
for line in open(sys.argv[1]):
    m = re.match(r"(\S+) (\d+) results, 1 runs: page ([\d.]+) s, pelmar find ([\d.]+) s", line)
    if m:
        rows.setdefault((m.group(2), m.group(1)), []).append((float(m.group(3)), float(m.group(4))))
for (count, build), t in sorted(rows.items(), key=lambda x: (int(x[0][0]), x[0][1])):
    page = statistics.median(p for p, _ in t)
    cli = statistics.median(c for _, c in t)
    print(f"{count:>7s} results, {build}: page {page:.3f} s, pelmar find {cli:.3f} s, "
          f"page / command line = {page / cli:.2f} (target <= 1.5), medians of {len(t)} runs")
PY
rm -f "$times"
