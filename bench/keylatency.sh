#!/usr/bin/env bash
# Keystroke latency at the end of generated tape files of 1, 100 and 400 MB: the editor's main
# window and a bare QsciScintilla window with the QScintilla we build, and a bare window with
# the system's shared QScintilla (the peer), each under the same X display. See
# bench/README-keylatency.md.
#   bench/keylatency.sh [BUILD_DIR] [MEGABYTES...]
set -euo pipefail
build=${1:-build/release}
shift || true
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(1 100 400)
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
if [[ ! -x $build/bench/bench_keylatency ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" -j3 --target bench_keylatency bench_keylatency_system
fi
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1400x900x24" "$0" "$build" "${sizes[@]}"
fi
export QT_QPA_PLATFORM=xcb
runs=()
runs+=("$build/bench/bench_keylatency editor" "$build/bench/bench_keylatency bare")
[[ -x $build/bench/bench_keylatency_system ]] && runs+=("$build/bench/bench_keylatency_system bare")
echo "build mode MB key median_ms max_ms"
for mb in "${sizes[@]}"; do
    for r in "${runs[@]}"; do
        # shellcheck disable=SC2086
        $r "$mb" "${REPEATS:-7}" 2>/dev/null
    done
done
