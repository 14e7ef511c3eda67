#!/usr/bin/env bash
# The search-list scan beside ripgrep on a generated million-line CRLF program: first in
# process (bench_scan: scan alone, whole Search-page refresh, rg -c -j1), then end to end
# (`pelmar scan ITEM FILE` against `rg -c -j1`, both as processes). See bench/README-scan.md.
set -euo pipefail

build=${1:-build/release}
lines=${LINES_TO_SCAN:-1000000}
runs=${RUNS:-7}
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

if [[ ! -x $build/bench/bench_scan || ! -x $build/pelmar ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" -j3 --target bench_scan pelmar
fi
command -v rg >/dev/null || { echo "scan_vs_rg.sh: rg (ripgrep) is not installed" >&2; exit 2; }

echo "== in process (cores: $(nproc))"
"$build/bench/bench_scan" --lines "$lines" --runs "$runs" 2>/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file=$work/BENCH.SRC
"$build/bench/bench_scan" --lines "$lines" --write "$file" 2>/dev/null >/dev/null
# An empty settings home, so that `pelmar scan` uses the built-in list.
export XDG_CONFIG_HOME=$work/config

best_ms() { # best wall time of $runs runs of the command, in milliseconds
    local best=999999 start end ms
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s%N)
        "$@" >/dev/null
        end=$(date +%s%N)
        ms=$(((end - start) / 1000000))
        ((ms < best)) && best=$ms
    done
    echo "$best"
}

echo "== end to end, best of $runs"
printf '%-10s %8s %8s %12s %8s %7s\n' item pelmar rg "pelmar ms" "rg ms" ratio
status=0
check() {
    local item=$1 regex=$2
    local ours theirs ours_ms rg_ms
    ours=$("$build/pelmar" scan "$item" "$file" | tail -n 1 | sed -E 's/.* Found ([0-9]+) times?$/\1/; s/.* Not Found$/0/')
    theirs=$(rg -c -j1 "$regex" "$file" || echo 0)
    ours_ms=$(best_ms "$build/pelmar" scan "$item" "$file")
    rg_ms=$(best_ms rg -c -j1 "$regex" "$file")
    printf '%-10s %8s %8s %12s %8s %7s\n' "$item" "$ours" "$theirs" "$ours_ms" "$rg_ms" \
        "$(awk -v a="$ours_ms" -v b="$rg_ms" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')"
    [[ $ours == "$theirs" ]] || { echo "  hit counts differ" >&2; status=1; }
}
check Circles '^[\x00-\x20]*([Dd] *[Cc] *[Ii] *[Rr]|[Dd] *[Cc]|[Cc]) *[0-9]'
check Variables '([Dd] *[Vv] *[Rr]|[Dd] *[Vv]|[Vv]) *[0-9]'
echo "(pelmar ms includes reading the file and writing every result line)"
exit $status
