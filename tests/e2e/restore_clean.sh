#!/usr/bin/env bash
# End to end, taking a Delete back: the built program on a private X screen, driven by key
# presses. For each of Move and Trash: F5 searches (the results come ticked), Delete asks and
# Alt+Y answers Yes; a new file then takes the name of one of the disposed files; Ctrl+Z asks
# whether to restore the last Delete, Alt+Y answers, Return closes the summary. Afterwards every
# file is byte for byte where it was, the new file is untouched, and the file whose name was
# taken came back beside it as "a (2).tmp".
#   restore_clean.sh PATH/TO/sweepora
set -euo pipefail
program=$(readlink -f "$1")
test_name=e2e-restore
tools=cmp
source "$(dirname "$0")/../support/xscreen.sh"

start_screen
key() { xdotool key --clearmodifiers "$@"; sleep 0.4; }
# The visible box titled "Sweepora" (a question or a message), focused.
answer_box() {
    local box_window
    box_window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Sweepora$' | head -n 1) ||
        fail "$1: no box"
    sleep 0.5
    xdotool windowfocus --sync "$box_window" 2>/dev/null || true
    key "$2"
}
wait_gone() { for _ in $(seq 50); do [ -e "$1" ] || return 0; sleep 0.1; done; return 1; }
wait_there() { for _ in $(seq 50); do [ -e "$1" ] && return 0; sleep 0.1; done; return 1; }

# method: 0 move into the holding folder, 1 the Trash (the sandbox's own).
clean_and_restore() {
    local method=$1 run="$box/run$1"
    local tree="$run/tree" home="$run/home"
    mkdir -p "$run/bin/config" "$tree/sub" "$home" "$run/held"
    chmod 700 "$home"
    cp "$program" "$run/bin/sweepora"
    printf '*.tmp;\r\n' >"$run/bin/config/ext.ini"
    printf '%s\r\n1\r\n' "$tree" >"$run/bin/config/folders.ini"
    printf '[MethDel]\r\nSel=%s\r\nTo=%s\r\n[Settings]\r\nAutoSel=1\r\nSinSub=1\r\nRemSel=1\r\nRemFold=1\r\n[WPos]\r\nx=0\r\ny=0\r\nh=550\r\nw=750\r\nsplit=260\r\n' \
        "$method" "$run/held/" >"$run/bin/config/config.ini"
    printf 'junk a\n' >"$tree/a.tmp"
    printf 'junk b\001\377\n' >"$tree/sub/b.tmp"
    chmod 600 "$tree/sub/b.tmp"
    echo keep >"$tree/keep.txt"
    cp -p "$tree/a.tmp" "$run/a.orig"
    cp -p "$tree/sub/b.tmp" "$run/b.orig"

    (cd "$run/bin" && QT_QPA_PLATFORM=xcb HOME="$home" \
        XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
        XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home" exec ./sweepora) &
    app=$!
    local window
    window=$(timeout 20 xdotool search --sync --name '^Sweepora Lite 1.0$' | head -n 1) ||
        fail "method $method: no main window"
    sleep 1
    xdotool windowfocus --sync "$window" 2>/dev/null || true

    key F5
    sleep 1
    key Delete
    answer_box "method $method: the question before Delete" alt+y
    wait_gone "$tree/sub/b.tmp" || fail "method $method: sub/b.tmp was not disposed of"
    [ ! -e "$tree/a.tmp" ] || fail "method $method: a.tmp was not disposed of"
    if [ "$method" = 0 ]; then
        [ -n "$(find "$run/held" -name b.tmp)" ] || fail "move: b.tmp is not in the holding folder"
    else
        [ -e "$home/.local/share/Trash/files/b.tmp" ] || fail "trash: b.tmp is not in the Trash"
    fi

    printf 'new a\n' >"$tree/a.tmp" # the name is taken meanwhile
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    key ctrl+z
    answer_box "method $method: the question before restoring" alt+y
    answer_box "method $method: the summary" Return
    wait_there "$tree/sub/b.tmp" || fail "method $method: sub/b.tmp was not restored"

    cmp -s "$tree/sub/b.tmp" "$run/b.orig" || fail "method $method: sub/b.tmp differs"
    [ "$(stat -c %a "$tree/sub/b.tmp")" = 600 ] || fail "method $method: sub/b.tmp lost its mode"
    [ "$(printf 'new a\n')" = "$(cat "$tree/a.tmp")" ] || fail "method $method: the new a.tmp was replaced"
    cmp -s "$tree/a (2).tmp" "$run/a.orig" || fail "method $method: a.tmp did not come back as a (2).tmp"
    [ -e "$tree/keep.txt" ] || fail "method $method: keep.txt went"
    if [ "$method" = 0 ]; then
        [ -z "$(find "$run/held" -type f)" ] || fail "move: files left in the holding folder"
    else
        [ -z "$(ls -A "$home/.local/share/Trash/files")" ] || fail "trash: items left in the Trash"
        [ -z "$(ls -A "$home/.local/share/Trash/info")" ] || fail "trash: records left in the Trash"
    fi

    xdotool windowfocus --sync "$window" 2>/dev/null || true
    key alt+x
    for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$app" 2>/dev/null && fail "method $method: the program did not end on Exit"
    app=
}

clean_and_restore 0
clean_and_restore 1
echo "e2e-restore: 2 passed, 0 failed"
