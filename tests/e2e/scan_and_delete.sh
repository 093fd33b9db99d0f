#!/usr/bin/env bash
# End to end: the built program on a private X screen, driven with real input. It scans a
# sandbox tree with Start (Alt+S), deletes the ticked results with the Delete button, ends with
# Exit (Alt+X), and the files on disk and the saved configuration are checked afterwards.
#   scan_and_delete.sh PATH/TO/sweepora
set -euo pipefail
program=$(readlink -f "$1")
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (scripts/setup installs it)"; exit 1; }
done

box=$(mktemp -d /tmp/sweepora-e2e.XXXXXX)
display=
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$box"
}
trap cleanup EXIT
fail() { echo "e2e: FAILED: $*"; exit 1; }

# The program, its config/ beside it, a tree to clean and a home of its own.
mkdir -p "$box/bin/config" "$box/tree/sub" "$box/home"
chmod 700 "$box/home"
cp "$program" "$box/bin/sweepora"
tree_win="C:$(echo "$box/tree" | tr / '\\')"
printf '*.tmp;\r\n' >"$box/bin/config/ext.ini"
printf '%s\r\n1\r\n' "$tree_win" >"$box/bin/config/folders.ini"
printf '[MethDel]\r\nSel=2\r\n[Settings]\r\nAutoSel=1\r\nSinSub=1\r\nRemSel=1\r\nRemFold=1\r\n[WPos]\r\nx=0\r\ny=0\r\nh=550\r\nw=750\r\nsplit=260\r\n' \
    >"$box/bin/config/config.ini"
echo junk >"$box/tree/a.tmp"
echo junk >"$box/tree/sub/b.tmp"
echo keep >"$box/tree/keep.txt"

n=90
while [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ]; do n=$((n + 1)); done
display=:$n
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done

(cd "$box/bin" && DISPLAY=$display QT_QPA_PLATFORM=xcb HOME="$box/home" \
    XDG_DATA_HOME="$box/home/.local/share" XDG_CONFIG_HOME="$box/home/.config" \
    XDG_CACHE_HOME="$box/home/.cache" XDG_RUNTIME_DIR="$box/home" exec ./sweepora) &
app=$!
export DISPLAY=$display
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
for _ in $(seq 50); do [ -e "$box/tree/a.tmp" ] || break; sleep 0.1; done

[ ! -e "$box/tree/a.tmp" ] || fail "a.tmp was not deleted"
[ ! -e "$box/tree/sub/b.tmp" ] || fail "sub/b.tmp was not deleted"
[ -e "$box/tree/keep.txt" ] || fail "keep.txt was deleted"

xdotool windowfocus --sync "$window" 2>/dev/null || true # back from the question
xdotool key --window "$window" alt+x # Exit
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the program did not end on Exit"
app=
grep -q "^x=0" "$box/bin/config/config.ini" || fail "the window bounds were not saved"
grep -qF "$tree_win" "$box/bin/config/folders.ini" || fail "the scan targets were not saved"
echo "e2e: 1 passed, 0 failed"
