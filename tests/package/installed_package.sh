#!/usr/bin/env bash
# The Debian package as a user gets it: built with CPack from the build folder, unpacked into a
# scratch root, checked for its layout and desktop entry, and the installed program started on
# a private X screen from an unrelated folder, with HOME and the XDG folders in a sandbox:
#   1. the first start seeds the user's config folder from the shipped defaults and the end of
#      the run saves there (nothing lands in the current folder or beside the program);
#   2. a second start reads the seeded masks and a target list an earlier build wrote in the
#      Windows form ("C:\tmp\...", "/" was C:): Start and Delete move a *.tmp file into the
#      default holding folder under XDG_DATA_HOME, and the list is saved back native;
#   3. a portable copy (the program with config/ beside it) still keeps its files there;
#   4. the command line of its own package (sweepora-cli, no desktop libraries) runs without a
#      display: it seeds the user's folder, lists with the seeded masks and moves into the
#      default holding folder; the window's --help needs no display either.
# Both packages pass lintian with no error and no warning.
#   installed_package.sh BUILD_DIR
set -euo pipefail
build=$(readlink -f "$1")
test_name=package
tools="dpkg-deb cpack desktop-file-validate lintian man ldd"
source "$(dirname "$0")/../support/xscreen.sh"
passed=0
pass() { echo "package: ok: $*"; passed=$((passed + 1)); }

# The package, unpacked.
(cd "$build" && cpack -G DEB -B "$box/pkg" >"$box/cpack.log" 2>&1) || { cat "$box/cpack.log"; fail "cpack"; }
deb=$(ls "$box"/pkg/sweepora_*.deb)
cli_deb=$(ls "$box"/pkg/sweepora-cli_*.deb)
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "no library dependencies in $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Depends | grep -q 'sweepora-cli (= ' || fail "the desktop package does not depend on sweepora-cli"
cli_depends=$(dpkg-deb -f "$cli_deb" Depends)
echo "$cli_depends" | grep -q 'libc6' || fail "no library dependencies in sweepora-cli: $cli_depends"
if echo "$cli_depends" | grep -Eiq 'qt|x11|xcb|dbus|libgl'; then fail "sweepora-cli depends on desktop libraries: $cli_depends"; fi
dpkg-deb -x "$deb" "$box/root"
dpkg-deb -x "$cli_deb" "$box/root"
usr="$box/root/usr"
[ -x "$usr/bin/sweepora" ] || fail "no bin/sweepora"
[ -f "$usr/share/icons/hicolor/scalable/apps/sweepora.svg" ] || fail "no icon"
[ -s "$usr/share/doc/sweepora/user-guide.md" ] || fail "no user guide"
[ -s "$usr/share/sweepora/config/ext.ini" ] || fail "no shipped masks"
[ -f "$usr/share/sweepora/config/folders.ini" ] || fail "no shipped folder list"
# Linux's own protected folders, native paths only.
protect="$usr/share/sweepora/config/protect.ini"
grep -qx $'/var/spool\r' "$protect" || fail "no Linux protected folders in protect.ini"
! grep -q '[\\:]' "$protect" || fail "Windows paths in the shipped protect.ini"
# Shipped files belong to root with the usual 0644: nobody else can change them.
# The listing is read whole first: grep -q ending early would break dpkg-deb's pipe.
cli_listing=$(dpkg-deb -c "$cli_deb")
grep -q '^-rw-r--r-- root/root .*/usr/share/sweepora/config/ext.ini$' <<<"$cli_listing" ||
    fail "shipped masks are not root's with mode 0644: $(grep ext.ini <<<"$cli_listing")"
for page in sweepora sweepora-cli; do
    [ -s "$usr/share/man/man1/$page.1.gz" ] || fail "no manual page $page(1)"
    man -l "$usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null | grep . && fail "$page(1) has warnings"
    [ -s "$usr/share/doc/$page/copyright" ] || fail "no copyright file for $page"
    [ -s "$usr/share/doc/$page/changelog.gz" ] || fail "no changelog for $page"
done
[ -x "$usr/bin/sweepora-cli" ] || fail "no bin/sweepora-cli"
[ -s "$usr/share/bash-completion/completions/sweepora-cli" ] || fail "no bash completion"
bash -c "source /usr/share/bash-completion/bash_completion 2>/dev/null; source '$usr/share/bash-completion/completions/sweepora-cli'; complete -p sweepora-cli" >/dev/null ||
    fail "the bash completion does not register"
[ -s "$usr/share/doc/sweepora-cli/examples/sweepora-clean.timer.in" ] || fail "no systemd timer template"
desktop="$usr/share/applications/sweepora.desktop"
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
for key in Name GenericName Comment Icon Exec; do grep -q "^$key=" "$desktop" || fail "desktop entry lacks $key"; done
grep -qx 'Categories=Utility;System;Filesystem;' "$desktop" || fail "desktop entry categories"
pass "package layout and desktop entry"

start_screen

# start PROGRAM HOME: runs the program from the unrelated folder $box/elsewhere.
start() {
    (cd "$box/elsewhere" && QT_QPA_PLATFORM=xcb HOME="$2" XDG_CONFIG_HOME="$2/xdg-config" \
        XDG_DATA_HOME="$2/xdg-data" XDG_CACHE_HOME="$2/.cache" XDG_RUNTIME_DIR="$2" exec "$1") &
    app=$!
    window=$(timeout 20 xdotool search --sync --name '^Sweepora Lite 1.0$' | head -n 1) ||
        fail "no main window (an error box at start-up?)"
    sleep 1
    # The error box carries the application title alone.
    if xdotool search --onlyvisible --name '^Sweepora$' >/dev/null 2>&1; then
        fail "an error box is showing at start-up"
    fi
    xdotool windowfocus --sync "$window" 2>/dev/null || true
}
finish() {
    xdotool key --window "$window" alt+x # Exit
    for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$app" 2>/dev/null && fail "the program did not end on Exit"
    app=
}

mkdir -p "$box/elsewhere" "$box/home" "$box/tree/sub"
chmod 700 "$box/home"
user="$box/home/xdg-config/sweepora"

# 1. First start of the installed program.
start "$usr/bin/sweepora" "$box/home"
[ -d "$user" ] || fail "the user's config folder was not made at start-up"
cmp -s "$user/ext.ini" "$usr/share/sweepora/config/ext.ini" || fail "ext.ini was not seeded"
cmp -s "$user/protect.ini" "$protect" || fail "protect.ini was not seeded"
finish
grep -q '^x=' "$user/config.ini" || fail "the window bounds were not saved in the user's folder"
# The drive rows are captioned by mount point, "/" first.
[ "$(head -n 1 "$user/folders.ini")" = $'/\r' ] || fail "the target list was not saved in the user's folder"
[ -z "$(ls -A "$box/elsewhere")" ] || fail "files were written into the current folder: $(ls -A "$box/elsewhere")"
[ ! -e "$usr/bin/config" ] || fail "files were written beside the installed program"
[ ! -e "$box/home/xdg-data/sweepora/holding" ] || fail "the holding folder was made before any use"
pass "first start seeds the user's folder and saves there"

# 2. Second start: the seeded masks find a.tmp in the folder of the earlier build's list; Delete
#    with the default method (Move To, no folder chosen) moves it into the default holding folder.
echo junk >"$box/tree/a.tmp"
echo keep >"$box/tree/keep.txt"
tree_win="C:$(echo "$box/tree" | tr / '\\')"
printf '%s\r\n1\r\n' "$tree_win" >"$user/folders.ini" # the earlier build's form
printf '\r\n[MethDel]\r\nSel=0\r\n[Settings]\r\nAutoSel=1\r\n' >>"$user/config.ini"
start "$usr/bin/sweepora" "$box/home"
xdotool key --window "$window" alt+s # Start
sleep 2
[ -e "$box/tree/a.tmp" ] || fail "Start alone removed a file"
geometry=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ {print $2}')
height=${geometry#*x}
xdotool mousemove --window "$window" 150 $((height - 19 - 12)) click 1 # Delete
# Delete asks first ([Settings] Confirm is on by default).
question=$(timeout 20 xdotool search --sync --onlyvisible --name '^Sweepora$' | head -n 1) ||
    fail "no question before Delete"
xdotool windowfocus --sync "$question" 2>/dev/null || true
xdotool key --window "$question" alt+y
flat=$(printf '%s/' "$box/tree" | tr / _) # the folder's path, every "/" as "_"
moved="$box/home/xdg-data/sweepora/holding/$flat/a.tmp"
for _ in $(seq 50); do [ -e "$moved" ] && break; sleep 0.1; done
[ -e "$moved" ] || fail "a.tmp was not moved into the default holding folder ($moved)"
[ ! -e "$box/tree/a.tmp" ] || fail "a.tmp is still in place"
[ -e "$box/tree/keep.txt" ] || fail "keep.txt was touched"
xdotool windowfocus --sync "$window" 2>/dev/null || true # back from the question
finish
grep -qxF "$box/tree"$'\r' "$user/folders.ini" || fail "the ticked folder was not saved back native"
! grep -qF "$tree_win" "$user/folders.ini" || fail "the earlier form was saved again"
pass "second start reads the seeded masks and moves into the default holding folder"

# 3. A portable copy: config/ beside the program holds all three files, whatever the current
#    folder; the user's folder is not used.
mkdir -p "$box/portable/config" "$box/home2"
chmod 700 "$box/home2"
cp "$usr/bin/sweepora" "$box/portable/"
cp "$usr"/share/sweepora/config/* "$box/portable/config/"
chmod u+w "$box"/portable/config/*
start "$box/portable/sweepora" "$box/home2"
finish
grep -q '^x=' "$box/portable/config/config.ini" || fail "the portable copy did not save beside itself"
[ -f "$box/portable/config/folders.ini" ] || fail "the portable copy did not save its targets"
[ ! -e "$box/home2/xdg-config" ] || fail "the portable copy used the user's folder"
[ -z "$(ls -A "$box/elsewhere")" ] || fail "files were written into the current folder"
pass "a portable copy keeps its files beside itself"

# 4. Without a display: the window's --help, and the command line's package on its own.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/bin/sweepora" --help >"$box/help.txt" 2>&1 ||
    fail "sweepora --help failed without a display: $(cat "$box/help.txt")"
grep -q '^Usage: sweepora' "$box/help.txt" || fail "sweepora --help: $(cat "$box/help.txt")"
if ldd "$usr/bin/sweepora-cli" | grep -Eiq 'qt|x11|xcb|dbus'; then
    fail "sweepora-cli links desktop libraries: $(ldd "$usr/bin/sweepora-cli")"
fi
mkdir -p "$box/home3" "$box/tree3/sub"
chmod 700 "$box/home3"
echo junk >"$box/tree3/sub/c.tmp"
echo keep >"$box/tree3/keep.txt"
# cli HOME ARGS...: the installed sweepora-cli from the unrelated folder, without a display.
cli() {
    local home=$1
    shift
    (cd "$box/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" \
        XDG_CONFIG_HOME="$home/xdg-config" XDG_DATA_HOME="$home/xdg-data" "$usr/bin/sweepora-cli" "$@")
}
status=0
cli "$box/home3" "$box/tree3" >"$box/cli.out" 2>"$box/cli.err" || status=$?
[ "$status" = 0 ] || fail "sweepora-cli listing: status $status, $(cat "$box/cli.err")"
[ "$(cat "$box/cli.out")" = "$box/tree3/sub/c.tmp" ] || fail "sweepora-cli listed: $(cat "$box/cli.out")"
grep -qx '1 file, 5 b' "$box/cli.err" || fail "sweepora-cli summary: $(cat "$box/cli.err")"
cmp -s "$box/home3/xdg-config/sweepora/ext.ini" "$usr/share/sweepora/config/ext.ini" ||
    fail "sweepora-cli did not seed the user's masks"
status=0
cli "$box/home3" --dispose move --yes "$box/tree3" >"$box/cli.out" 2>"$box/cli.err" </dev/null || status=$?
[ "$status" = 0 ] || fail "sweepora-cli --dispose move: status $status, $(cat "$box/cli.err")"
moved=$(find "$box/home3/xdg-data/sweepora/holding" -name c.tmp -type f)
[ -n "$moved" ] && [ "$(cat "$moved")" = junk ] || fail "c.tmp did not arrive in the default holding folder"
[ ! -e "$box/tree3/sub/c.tmp" ] || fail "c.tmp is still in place"
[ -e "$box/tree3/keep.txt" ] || fail "keep.txt was touched"
[ -z "$(ls -A "$box/elsewhere")" ] || fail "sweepora-cli wrote into the current folder"
pass "sweepora-cli lists and disposes without a display; sweepora --help needs none"

lintian --fail-on error,warning "$deb" "$cli_deb" >"$box/lintian.txt" 2>&1 ||
    fail "lintian: $(cat "$box/lintian.txt")"
pass "lintian: no error, no warning"

echo "package: $passed passed, 0 failed"
