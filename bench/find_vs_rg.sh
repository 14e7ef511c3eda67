#!/usr/bin/env bash
# Times `pelmar find` (one thread and all threads) against ripgrep (one thread and all
# threads) and grep on a generated corpus of part programs, warm and optionally cold; with
# --hits N on a tree of N files that all match. See bench/README-find.md.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
size_mb=400
files=20000
corpus=""
pelmar=""
runs=5
cold=0
remove=0
hits=0
before=""

while [[ $# -gt 0 ]]; do
    case "$1" in
        --size-mb) size_mb=$2; shift 2 ;;
        --files) files=$2; shift 2 ;;
        --corpus) corpus=$2; shift 2 ;;
        --pelmar) pelmar=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        --cold) cold=1; shift ;;
        --remove) remove=1; shift ;;
        --hits) hits=$2; shift 2 ;;
        --before) before=$2; shift 2 ;;
        -h|--help) sed -n '2,4p' "$0"; echo "usage: $0 [--size-mb N] [--files N] [--hits N] [--corpus DIR] [--pelmar PATH] [--before PATH] [--runs N] [--cold] [--remove]"; exit 0 ;;
        *) echo "unknown argument: $1" >&2; exit 2 ;;
    esac
done

for tool in rg hyperfine python3; do
    command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install ripgrep hyperfine python3)" >&2; exit 2; }
done

if [[ -z "$pelmar" ]]; then
    pelmar="$root/build/release/pelmar"
    if [[ ! -x "$pelmar" ]]; then
        cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELMAR_BENCH=OFF >/dev/null
        cmake --build "$root/build/release" --target pelmar -j3 >/dev/null
    fi
fi

if [[ $hits -gt 0 ]]; then
    # The tree of many hits: small programs (about 4 KB, 1,000 to a folder) that all hold the
    # text, as bench/findpage_vs_cli.sh makes them (the two share the tree).
    corpus=${corpus:-${TMPDIR:-/tmp}/pelmar-findpage-$hits}
    if [[ ! -f "$corpus/.complete" ]]; then
        echo "generating $hits matching files in $corpus"
        rm -rf "$corpus"
        python3 - "$corpus" "$hits" <<'PY'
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
fi
corpus=${corpus:-${TMPDIR:-/tmp}/pelmar-find-corpus-${files}-${size_mb}mb}
if [[ ! -f "$corpus/.complete" ]]; then
    echo "generating $files files, about $size_mb MB, in $corpus"
    rm -rf "$corpus"
    python3 - "$corpus" "$files" "$size_mb" <<'PY'
import os, random, sys
corpus, nfiles, size_mb = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rnd = random.Random(7)
words = [b"G00", b"G01", b"G02", b"G03", b"X12.500", b"Y-3.250", b"Z0.1", b"F200", b"S1500",
         b"M03", b"M05", b"N0010", b"DCIR", b"DLN", b"DPT", b"TOOL", b"USE(", b"GEMFIL(", b"$",
         b"(", b")", b";", b"PART", b"CUT", b"DRILL", b"BORE", b"FACE", b"POCKET", b"CONTOUR"]
rare = [b"MILL", b"mill", b"PLUNGE:", b"plunge rate", b"PLUNGE MIL", b"LUNGE MILL"]
def word():
    return rnd.choice(rare) if rnd.random() < 0.01 else rnd.choice(words)
def line():
    return b" ".join(word() for _ in range(rnd.randint(3, 9))) + b"\r\n"
pool = b"".join(line() for _ in range(400000))  # filler with near misses, no needle
assert b"plunge mill" not in pool.lower()
needles = [b"PLUNGE MILL", b"Plunge Mill", b"plunge mill", b"pLuNgE mIlL"]
mean = size_mb * 1024 * 1024 // nfiles
exts = ["src"] * 60 + ["use"] * 10 + ["lst"] * 10 + ["lis"] * 10 + ["tap"] * 10
dirs = []
for a in range(20):
    for b in range(10):
        dirs.append(os.path.join(corpus, f"cell{a:02d}", f"job{b:02d}"))
dirs.append(os.path.join(corpus, ".hidden", "old"))
for d in dirs:
    os.makedirs(d, exist_ok=True)
expected = 0
for i in range(nfiles):
    d = dirs[-1] if i % 500 == 7 else dirs[i % (len(dirs) - 1)]
    ext = exts[rnd.randrange(len(exts))]
    size = max(200, int(rnd.expovariate(1.0 / mean)))
    start = rnd.randrange(0, len(pool) - size - 1) if size < len(pool) else 0
    data = bytearray(pool[start:start + size])
    if i % 200 == 3 or d == dirs[-1]:
        n = rnd.choice(needles)
        if size > 33000 and i % 400 == 3:
            at = 32767 - rnd.randint(1, len(n) - 1)  # across the first window border
        else:
            at = rnd.randrange(0, max(1, size - len(n)))
        data[at:at + len(n)] = n
    with open(os.path.join(d, f"part{i:05d}.{ext}"), "wb") as f:
        f.write(data)
open(os.path.join(corpus, ".complete"), "w").close()
PY
fi

needle='plunge mill'
out=$(mktemp -d)
if [[ $remove == 1 ]]; then
    trap 'rm -rf "$out" "$corpus"' EXIT
else
    trap 'rm -rf "$out"' EXIT
fi
cmd_pelmar="'$pelmar' find --subdirs '$corpus' '*.src' '$needle'"
cmd_pelmar1="'$pelmar' find --threads 1 --subdirs '$corpus' '*.src' '$needle'"
cmd_rg1="rg -l -i -F -j1 -g '*.src' '$needle' '$corpus'"
cmd_rg="rg -l -i -F -g '*.src' '$needle' '$corpus'"
cmd_grep="LC_ALL=C grep -r -l -i -F --include='*.src' --exclude-dir='.*' '$needle' '$corpus'"

# The same files, whatever the order each tool lists them in; pelmar's order is the walk's
# whatever its thread count.
bash -c "$cmd_pelmar" > "$out/pelmar.txt"
bash -c "$cmd_pelmar1" > "$out/pelmar1.txt"
cmp -s "$out/pelmar.txt" "$out/pelmar1.txt" || { echo "MISMATCH: pelmar find lists otherwise on one thread" >&2; exit 1; }
for t in rg1 rg grep; do
    c="cmd_$t"
    bash -c "${!c}" | sed 's#//*#/#g' | sort > "$out/$t.txt" || true
done
sort "$out/pelmar.txt" > "$out/pelmar.sorted"
for t in rg1 rg grep; do
    if ! cmp -s "$out/pelmar.sorted" "$out/$t.txt"; then
        echo "MISMATCH: pelmar and $t list different files" >&2
        diff "$out/pelmar.sorted" "$out/$t.txt" | head >&2
        exit 1
    fi
done
echo "all five list the same $(wc -l < "$out/pelmar.sorted") files"
echo "corpus: $(find "$corpus" -type f -name '*.src' -not -path '*/.*' | wc -l) *.src files," \
     "$(du -sm "$corpus" | cut -f1) MB; $(nproc) cores"

names=("pelmar find -t1" "rg -j1" "pelmar find" "rg" "grep")
cmds=("$cmd_pelmar1" "$cmd_rg1" "$cmd_pelmar" "$cmd_rg" "$cmd_grep")
args=()
for i in "${!names[@]}"; do args+=(-n "${names[$i]}" "${cmds[$i]}"); done

# Warm: interleaved rounds, each command started directly (no shell in between), its output
# read from a pipe. grep's locale is set through env, which starts it in its own place.
named=("pelmar find -t1=$cmd_pelmar1" "rg -j1=$cmd_rg1" "pelmar find=$cmd_pelmar" "rg=$cmd_rg"
       "grep=env LC_ALL=C grep -r -l -i -F --include='*.src' --exclude-dir='.*' '$needle' '$corpus'")
if [[ -n "$before" ]]; then
    named+=("before -t1='$before' find --threads 1 --subdirs '$corpus' '*.src' '$needle'"
            "before='$before' find --subdirs '$corpus' '*.src' '$needle'")
fi
echo "== warm cache ($runs interleaved rounds after 2 to warm up)"
python3 "$here/interleaved.py" --warmup 2 --runs "$runs" --json "$out/warm.json" "${named[@]}"
report() {
    python3 - "$1" "$hits" <<'PY'
import json, sys
# Medians: on a shared machine a few slow runs would carry a mean away.
r = {k: v["median"] for k, v in json.load(open(sys.argv[1])).items()}
many = int(sys.argv[2]) > 0
def ratio(a, b, target):
    q = r[a] / r[b]
    print(f"{a:15s} / {b:7s} = {q:.2f}   ({r[a]:.3f} s vs {r[b]:.3f} s)   target <= {target:.2f}:",
          "met" if q <= target else "NOT met")
# Where every file matches, each hit is reported: the goal is rg's own time.
ratio("pelmar find -t1", "rg -j1", 1.00 if many else 0.70)
ratio("pelmar find", "rg", 1.20)
print(f"{'pelmar find':15s} / grep    = {r['pelmar find'] / r['grep']:.2f}")
for a, b in (("before -t1", "rg -j1"), ("before", "rg")):
    if a in r:
        print(f"{a:15s} / {b:7s} = {r[a] / r[b]:.2f}   ({r[a]:.3f} s vs {r[b]:.3f} s)")
PY
}
report "$out/warm.json"

if [[ $cold == 1 ]]; then
    if [[ -w /proc/sys/vm/drop_caches ]]; then
        mkdir -p "$out/empty"
        drop='sync; echo 3 > /proc/sys/vm/drop_caches'
        # Each program run once over an empty folder after the drop: its binary and
        # libraries are in memory again, as they are for a program in use (the Find Files
        # page runs in the open editor), and the corpus alone comes from the disk.
        loaded="$drop; '$pelmar' find --subdirs '$out/empty' '*.src' x >/dev/null; rg -l -i -F -g '*.src' x '$out/empty' >/dev/null; true"
        echo "== cold files (page cache dropped before every run, then each program started once over an empty folder)"
        hyperfine --runs "$runs" --output=pipe --prepare "$loaded" \
            --export-json "$out/cold.json" "${args[@]:0:12}"
        echo "== all cold (page cache dropped before every run: the programs and their libraries are read from the disk too)"
        hyperfine --runs "$runs" --output=pipe --prepare "$drop" \
            --export-json "$out/allcold.json" "${args[@]:6:6}"
        # The floor of a cold start: each program loaded from the disk, over an empty folder.
        hyperfine -i --runs "$runs" --output=pipe --prepare "$drop" \
            --export-json "$out/start.json" \
            -n "pelmar find, empty" "'$pelmar' find --subdirs '$out/empty' '*.src' '$needle'" \
            -n "rg, empty" "rg -l -i -F -g '*.src' '$needle' '$out/empty'" >/dev/null
        python3 - "$out/cold.json" "$out/allcold.json" "$out/start.json" <<'PY'
import json, sys
def medians(path):
    return {x["command"]: x["median"] for x in json.load(open(path))["results"]}
r, a, s = (medians(p) for p in sys.argv[1:4])
print("cold files:")
for x, y, target in (("pelmar find -t1", "rg -j1", None), ("pelmar find", "rg", 1.20)):
    q = r[x] / r[y]
    t = f"   target <= {target:.2f}: " + ("met" if q <= target else "NOT met") if target else ""
    print(f"  {x:15s} / {y:7s} = {q:.2f}   ({r[x]:.3f} s vs {r[y]:.3f} s){t}")
q = a["pelmar find"] / a["rg"]
print(f"all cold:\n  {'pelmar find':15s} / {'rg':7s} = {q:.2f}   ({a['pelmar find']:.3f} s vs {a['rg']:.3f} s)")
print(f"  of which the cold start over an empty folder: pelmar find {s['pelmar find, empty']:.3f} s,"
      f" rg {s['rg, empty']:.3f} s")
PY
    else
        echo "== cold cache skipped: /proc/sys/vm/drop_caches is not writable (needs root)"
    fi
fi
