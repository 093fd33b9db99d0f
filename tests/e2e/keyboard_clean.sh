#!/usr/bin/env bash
# End to end with the keyboard alone: the built program on a private X screen, driven by key
# presses only. The focus starts on the first toolbar button: five Tabs reach the target list,
# End goes to the My Folder row, Space ticks it, F5 searches, Ctrl+A ticks every result, Delete asks, Alt+Y answers Yes, and
# Alt+X ends the program. The files on disk are checked afterwards.
#   keyboard_clean.sh PATH/TO/sweepora
set -euo pipefail
program=$(readlink -f "$1")
test_name=e2e-keyboard
source "$(dirname "$0")/../support/xscreen.sh"

mkdir -p "$box/bin/config" "$box/tree/sub" "$box/home"
chmod 700 "$box/home"
cp "$program" "$box/bin/sweepora"
tree="$box/tree"
printf '*.tmp;\r\n' >"$box/bin/config/ext.ini"
# The folder is listed but not ticked: the keyboard ticks it.
printf '%s\r\n0\r\n' "$tree" >"$box/bin/config/folders.ini"
printf '[MethDel]\r\nSel=2\r\n[Settings]\r\nAutoSel=0\r\nSinSub=1\r\nRemSel=1\r\nRemFold=1\r\n[WPos]\r\nx=0\r\ny=0\r\nh=550\r\nw=750\r\nsplit=260\r\n' \
    >"$box/bin/config/config.ini"
echo junk >"$box/tree/a.tmp"
echo junk >"$box/tree/sub/b.tmp"
echo keep >"$box/tree/keep.txt"

start_screen

(cd "$box/bin" && QT_QPA_PLATFORM=xcb HOME="$box/home" \
    XDG_DATA_HOME="$box/home/.local/share" XDG_CONFIG_HOME="$box/home/.config" \
    XDG_CACHE_HOME="$box/home/.cache" XDG_RUNTIME_DIR="$box/home" exec ./sweepora) &
app=$!
window=$(timeout 20 xdotool search --sync --name '^Sweepora Lite 1.0$' | head -n 1) || fail "no main window"
sleep 1
xdotool windowfocus --sync "$window" 2>/dev/null || true

key() { xdotool key --clearmodifiers "$@"; sleep 0.4; }

key Tab Tab Tab Tab Tab # Restore, Settings, Help, About, Exit, then the target list
key End space       # the last row, the folder, ticked
key F5        # Start
sleep 1
[ -e "$box/tree/a.tmp" ] || fail "the search alone removed a file"
key ctrl+a # every result ticked: the focus is on the result list after the search
key Delete
question=$(timeout 20 xdotool search --sync --onlyvisible --name '^Sweepora$' | head -n 1) || fail "no question before Delete"
sleep 0.5
[ -e "$box/tree/a.tmp" ] || fail "a file went before the question was answered"
xdotool windowfocus --sync "$question" 2>/dev/null || true
key alt+y
for _ in $(seq 50); do [ -e "$box/tree/a.tmp" ] || break; sleep 0.1; done

[ ! -e "$box/tree/a.tmp" ] || fail "a.tmp was not deleted"
[ ! -e "$box/tree/sub/b.tmp" ] || fail "sub/b.tmp was not deleted"
[ -e "$box/tree/keep.txt" ] || fail "keep.txt was deleted"

xdotool windowfocus --sync "$window" 2>/dev/null || true
key alt+x # Exit
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the program did not end on Exit"
app=
printf '%s\r\n1\r\n' "$tree" | cmp -s - <(grep -A1 -F "$tree" "$box/bin/config/folders.ini") ||
    fail "the tick given with Space was not saved"
echo "e2e-keyboard: 1 passed, 0 failed"
