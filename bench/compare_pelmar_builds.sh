#!/usr/bin/env bash
# Two builds of pelmar side by side on one folder tree, runs interleaved (the order swapped
# every round), beside find(1) and rg -j1 as the floor: the CPU time (user + system) of each
# run, which a shared machine's load moves far less than the time on the clock.
set -euo pipefail
if [[ $# -lt 3 ]]; then
    echo "usage: $0 PELMAR_A PELMAR_B TREE [ROUNDS] [TEXT]" >&2
    exit 2
fi
a=$1 b=$2 tree=$3 rounds=${4:-30} text=${5:-plunge mill}
declare -A t
cpu() { /usr/bin/time -f "%U %S" "$@" 2>&1 >/dev/null | tail -1 | awk '{printf "%d", ($1+$2)*1000}'; }
for i in $(seq 1 "$rounds"); do
    if ((i % 2)); then order="A B"; else order="B A"; fi
    for which in $order; do
        bin=$a
        [[ $which == B ]] && bin=$b
        t[$which-walk]+="$(cpu "$bin" find --subdirs "$tree" '*') "
        t[$which-text]+="$(cpu "$bin" find --threads 1 --subdirs "$tree" '*.src' "$text") "
    done
    t[find]+="$(cpu find "$tree") "
    t[rg]+="$(cpu rg -j1 -l -i "$text" "$tree") "
done
med() { tr ' ' '\n' | grep . | sort -n | awk '{a[NR]=$1} END{print a[int((NR+1)/2)], "(quartiles", a[int(NR/4)], a[int(3*NR/4)] ")"}'; }
echo "CPU ms per run, median of $rounds; A = $a, B = $b"
for k in A-walk B-walk find A-text B-text rg; do
    printf '%-8s %s\n' "$k" "$(echo ${t[$k]} | med)"
done
uptime
