#!/usr/bin/env bash
# A user's worst day, with the real editor on an X server (Xvfb) driven by xdotool:
#
#  1. three documents opened, text typed into two, a wait for the snapshots, kill -9; started
#     again, both recovered through the recovery dialog, saved, and the files compared byte
#     for byte with what was typed;
#  2. ROUNDS kills (default 20) at a random moment while a snapshot of a large tape file is
#     being written: the kept snapshot must be whole and hold either the text before the last
#     change or the text after it, never anything else.
#
#   tests/shell/kill_recovery.sh [BUILD_DIR] [ROUNDS]
# DISPLAY is used when set (a window manager should run on it); otherwise an Xvfb of its own
# is started. Needs Xvfb, xdotool and python3.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build/test}
rounds=${2:-20}
editor=$build/pelmar-editor
[ -x "$editor" ] || { echo "kill_recovery: no editor at $editor" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kill_recovery.XXXXXX")
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$work/docs"
chmod 700 "$XDG_RUNTIME_DIR"
folder="$XDG_STATE_HOME/Pelmar Editor/recovery"
own_x=()
editor_pid=

cleanup() {
    [ -n "$editor_pid" ] && kill -9 "$editor_pid" 2>/dev/null || true
    for pid in "${own_x[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
    Xvfb -displayfd 5 -screen 0 1400x900x24 5>"$work/display" >/dev/null 2>&1 &
    own_x+=($!)
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=:$(cat "$work/display")
    if command -v openbox >/dev/null; then
        openbox >/dev/null 2>&1 &
        own_x+=($!)
    fi
    sleep 1
fi

fail() { echo "kill_recovery: FAIL: $*" >&2; exit 1; }

# The editor's visible window whose title matches, or nothing.
window_named() {
    xdotool search --pid "$editor_pid" --onlyvisible --name "$1" 2>/dev/null | head -1 || true
}
# Waits for such a window (up to ten seconds) and prints its id.
wait_window() {
    local w=
    for _ in $(seq 100); do
        w=$(window_named "$1")
        [ -n "$w" ] && { sleep 0.3; echo "$w"; return 0; }
        sleep 0.1
    done
    fail "no window \"$1\" came up"
}
# Sends keys, or types a text, into a window once it has the focus.
keys_to() {
    local w=$1
    shift
    xdotool windowactivate --sync "$w" 2>/dev/null || xdotool windowfocus --sync "$w"
    xdotool key --delay 40 "$@"
}
type_to() {
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
    xdotool type --delay 30 "$2"
}

# Starts the editor with the arguments; sets editor_pid. The tips shown at the first start
# are closed where asked (the recovery dialog comes before them).
start_editor() {
    "$editor" "$@" >"$work/editor.log" 2>&1 &
    editor_pid=$!
    wait_window 'Pelmar Editor' >/dev/null
}
close_tips() {
    local w
    w=$(wait_window 'Quick Tips')
    keys_to "$w" Escape
    sleep 0.3
}
main_window() {
    xdotool search --pid "$editor_pid" --onlyvisible --name 'Pelmar Editor :' | head -1
}

open_file() {
    keys_to "$(main_window)" ctrl+o
    local w
    w=$(wait_window 'Open Files')
    type_to "$w" "$1"
    keys_to "$w" Return
    sleep 0.7
}

snapshot_count() {
    find "$folder" -maxdepth 1 -name '*.snapshot' 2>/dev/null | wc -l
}

kill_editor() {
    kill -9 "$editor_pid"
    wait "$editor_pid" 2>/dev/null || true
    editor_pid=
}

# ---- 1. three documents, two typed into, kill -9, recover, save, compare ----
docs=$work/docs
printf 'PART ONE\r\nN10 G01 X1\r\n' >"$docs/one.src"
printf 'caf\xe9 two\r\nN20\r\n' >"$docs/two.src"       # Windows-1252
printf 'THREE\nN30\n' >"$docs/three.src"
cp "$docs/three.src" "$work/three.orig"

start_editor "$docs/one.src"
close_tips
type_to "$(main_window)" "typed into one "
open_file "$docs/two.src"
type_to "$(main_window)" "and into two "
open_file "$docs/three.src"
for _ in $(seq 50); do [ "$(snapshot_count)" -ge 2 ] && break; sleep 0.2; done
sleep 1
[ "$(snapshot_count)" -eq 2 ] || fail "$(snapshot_count) snapshots after typing into two documents"
kill_editor

start_editor
dialog=$(wait_window 'Recover Documents')
# KILL_RECOVERY_SHOT=FILE keeps a screenshot of the dialog.
[ -n "${KILL_RECOVERY_SHOT:-}" ] && import -window root "$KILL_RECOVERY_SHOT"
keys_to "$dialog" Return       # OK: every document recovered, as offered
close_tips
keys_to "$(main_window)" alt+f l   # File, Save All
sleep 1.5

printf 'typed into one PART ONE\r\nN10 G01 X1\r\n' >"$work/one.want"
printf 'and into two caf\xe9 two\r\nN20\r\n' >"$work/two.want"
cmp "$docs/one.src" "$work/one.want" || fail "one.src is not what was typed"
cmp "$docs/two.src" "$work/two.want" || fail "two.src is not what was typed"
cmp "$docs/three.src" "$work/three.orig" || fail "three.src changed"
for _ in $(seq 20); do [ "$(snapshot_count)" -eq 0 ] && break; sleep 0.2; done
[ "$(snapshot_count)" -eq 0 ] || fail "snapshots left after saving"
kill_editor
echo "kill_recovery: recovered and saved: one.src and two.src byte for byte as typed"

# ---- 2. kills at random moments while a snapshot is written ----
big=$docs/big.tap
python3 - "$big" <<'EOF'
import sys
block = b''.join(b'N%05d G01 X%d.125 Y-%d.5 F250\r\n' % (10000 + i % 90000, i % 997, i % 331)
                 for i in range(40000))
with open(sys.argv[1], 'wb') as f:
    while f.tell() < 40 << 20:
        f.write(block)
EOF
rm -rf "$folder"
old=0; new=0; cut=0
for round in $(seq "$rounds"); do
    start_editor "$big"
    close_tips
    type_to "$(main_window)" "A"
    # The first snapshot, whole, before the change whose snapshot is cut.
    for _ in $(seq 100); do
        [ "$(snapshot_count)" -ge 1 ] && [ -z "$(find "$folder" -name '*.snapshot.*')" ] && break
        sleep 0.1
    done
    sleep 1
    type_to "$(main_window)" "B"
    # The snapshot of B starts two seconds after the key; the kill falls before, within or
    # after its write.
    sleep "$(python3 -c "import random; print(1.95 + random.random() * 0.6)")"
    # A file of the recovery folder held open by the editor: a write under way.
    writing=$(ls -l "/proc/$editor_pid/fd" 2>/dev/null | grep -c 'Pelmar Editor/recovery' || true)
    kill_editor
    [ "$writing" -gt 0 ] && cut=$((cut + 1))
    verdict=$(python3 - "$folder" "$big" <<'EOF'
import os, sys
folder, big = sys.argv[1], sys.argv[2]
original = open(big, 'rb').read()
names = [n for n in os.listdir(folder) if n.endswith('.snapshot')]
bad = [n for n in os.listdir(folder) if '.bad' in n]
if len(names) != 1 or bad:
    print('files: %r' % os.listdir(folder)); sys.exit(0)
data = open(os.path.join(folder, names[0]), 'rb').read()
if not data.startswith(b'PELMAR-RECOVERY 1\n'):
    print('no magic'); sys.exit(0)
end = data.index(b'\n\n') + 2
fields = dict(l.split(': ', 1) for l in data[:end].decode().split('\n')[1:] if l)
body = data[end:]
if int(fields['body-size']) != len(body):
    print('torn: %d of %s' % (len(body), fields['body-size'])); sys.exit(0)
print('old' if body == b'A' + original else 'new' if body == b'AB' + original else 'other')
EOF
)
    case $verdict in
        old) old=$((old + 1)) ;;
        new) new=$((new + 1)) ;;
        *) fail "round $round: the kept snapshot is $verdict" ;;
    esac
    rm -rf "$folder"
done
echo "kill_recovery: $rounds kills: $old kept the text before the change, $new the text after" \
     "it ($cut of them while the snapshot's file was open for writing); none torn"
