#!/usr/bin/env bash
# The build places the shipped defaults into bin/config only where no file exists yet: the
# user's own ext.ini, folders.ini and config.ini survive every build, and a file that is
# missing comes back. Runs the very script the build runs.
#   place_defaults.sh PlaceDefaults.cmake
set -euo pipefail
script=$(readlink -f "$1")
box=$(mktemp -d /tmp/sweepora-defaults.XXXXXX)
trap 'rm -rf "$box"' EXIT
fail() { echo "place_defaults: FAILED: $*"; exit 1; }
place() { cmake -DSOURCE="$box/shipped" -DDEST="$box/bin/config" -P "$script"; }

mkdir -p "$box/shipped"
printf '*.tmp;\r\n' >"$box/shipped/ext.ini"
: >"$box/shipped/folders.ini"

place # first build: the defaults arrive
cmp -s "$box/shipped/ext.ini" "$box/bin/config/ext.ini" || fail "ext.ini not placed"
[ -f "$box/bin/config/folders.ini" ] || fail "folders.ini not placed"

# The program ran: the user's files now differ from the defaults.
printf '*.mine;\r\n' >"$box/bin/config/ext.ini"
printf '/\r\n1\r\n' >"$box/bin/config/folders.ini"
printf '[WPos]\r\nx=5\r\n' >"$box/bin/config/config.ini"
printf '*.tmp;\r\n*.new;\r\n' >"$box/shipped/ext.ini" # and the shipped masks changed
place
[ "$(cat "$box/bin/config/ext.ini")" = $'*.mine;\r' ] || fail "ext.ini was replaced"
[ "$(cat "$box/bin/config/folders.ini")" = $'/\r\n1\r' ] || fail "folders.ini was replaced"
[ "$(cat "$box/bin/config/config.ini")" = $'[WPos]\r\nx=5\r' ] || fail "config.ini was touched"

rm "$box/bin/config/folders.ini" # a missing file comes back
place
[ -f "$box/bin/config/folders.ini" ] && [ ! -s "$box/bin/config/folders.ini" ] ||
    fail "a missing folders.ini was not placed again"
echo "place_defaults: 1 passed, 0 failed"
