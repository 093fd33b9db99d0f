#!/usr/bin/env bash
# End to end: the built program on a private X screen, driven with real input. It scans a
# sandbox tree with Start (Alt+S), deletes the ticked results with the Delete button, ends with
# Exit (Alt+X), and the files on disk and the saved configuration are checked afterwards.
#   scan_and_delete.sh PATH/TO/sweepora
set -euo pipefail
program=$(readlink -f "$1")
test_name=e2e
source "$(dirname "$0")/../support/xscreen.sh"

# The program, its config/ beside it, a tree to clean and a home of its own.
mkdir -p "$box/bin/config" "$box/tree/sub" "$box/home"
chmod 700 "$box/home"
cp "$program" "$box/bin/sweepora"
printf '*.tmp;\r\n' >"$box/bin/config/ext.ini"
printf '%s\r\n1\r\n' "$box/tree" >"$box/bin/config/folders.ini" # a native path, ticked
printf '[MethDel]\r\nSel=2\r\n[Settings]\r\nAutoSel=1\r\nSinSub=1\r\nRemSel=1\r\nRemFold=1\r\n[WPos]\r\nx=0\r\ny=0\r\nh=550\r\nw=750\r\nsplit=260\r\n' \
    >"$box/bin/config/config.ini"
echo junk >"$box/tree/a.tmp"
echo junk >"$box/tree/sub/b.tmp"
# Names are their own bytes: one with "\", one that is not UTF-8.
odd=("$box/tree/back\\slash.tmp" "$box/tree/bad$(printf '\377').tmp")
for name in "${odd[@]}"; do echo junk >"$name"; done
echo keep >"$box/tree/keep.txt"

start_screen

(cd "$box/bin" && QT_QPA_PLATFORM=xcb HOME="$box/home" \
    XDG_DATA_HOME="$box/home/.local/share" XDG_CONFIG_HOME="$box/home/.config" \
    XDG_CACHE_HOME="$box/home/.cache" XDG_RUNTIME_DIR="$box/home" exec ./sweepora) &
app=$!
window=$(timeout 20 xdotool search --sync --name '^Sweepora Lite 1.0$' | head -n 1) || fail "no main window"
sleep 1
xdotool windowfocus --sync "$window" 2>/dev/null || true

xdotool key --window "$window" alt+s # Start
for _ in $(seq 50); do [ -e "$box/tree/a.tmp" ] || break; sleep 0.1; done
sleep 1
[ -e "$box/tree/a.tmp" ] || fail "Start alone removed a file"

# Delete: the second button of the lower toolbar, 101 pixels wide, just above the status bar.
geometry=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ {print $2}')
height=${geometry#*x}
xdotool mousemove --window "$window" 150 $((height - 19 - 12)) click 1
# Delete asks first ([Settings] Confirm is on by default); nothing is touched before the answer.
question=$(timeout 20 xdotool search --sync --onlyvisible --name '^Sweepora$' | head -n 1) || fail "no question before Delete"
sleep 0.5
[ -e "$box/tree/a.tmp" ] || fail "a file went before the question was answered"
xdotool windowfocus --sync "$question" 2>/dev/null || true
xdotool key --window "$question" alt+y
pending() { # a file the Delete is to remove is still there
    for f in "$box/tree/a.tmp" "$box/tree/sub/b.tmp" "${odd[@]}"; do [ -e "$f" ] && return 0; done
    return 1
}
for _ in $(seq 50); do pending || break; sleep 0.1; done

[ ! -e "$box/tree/a.tmp" ] || fail "a.tmp was not deleted"
[ ! -e "$box/tree/sub/b.tmp" ] || fail "sub/b.tmp was not deleted"
for name in "${odd[@]}"; do [ ! -e "$name" ] || fail "$(basename "$name") was not deleted"; done
[ -e "$box/tree/keep.txt" ] || fail "keep.txt was deleted"

xdotool windowfocus --sync "$window" 2>/dev/null || true # back from the question
xdotool key --window "$window" alt+x # Exit
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the program did not end on Exit"
app=
grep -q "^x=0" "$box/bin/config/config.ini" || fail "the window bounds were not saved"
grep -qxF "$box/tree"$'\r' "$box/bin/config/folders.ini" || fail "the scan targets were not saved"
echo "e2e: 1 passed, 0 failed"
