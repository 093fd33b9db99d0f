#!/usr/bin/env bash
# The built programs from a shell, without a display: what only a real process shows. The
# window's --help, --version and a wrong option; sweepora-cli ended by a closed pipe and by a
# real Ctrl+C during a long listing; --dispose with no terminal on standard input.
#   command_line.sh PATH/TO/sweepora PATH/TO/sweepora-cli
set -euo pipefail
window=$(readlink -f "$1")
cli=$(readlink -f "$2")
box=$(mktemp -d)
trap 'rm -rf "$box"' EXIT
passed=0
fail() { echo "command_line: FAIL: $*" >&2; exit 1; }
pass() { echo "command_line: ok: $*"; passed=$((passed + 1)); }
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$box/home" \
    XDG_CONFIG_HOME="$box/home/config" XDG_DATA_HOME="$box/home/data" "$@"; }
mkdir -p "$box/home"

# check NAME STATUS OUT ERR COMMAND...: the command's exit status and both outputs, exactly.
check() {
    local name=$1 want_status=$2 want_out=$3 want_err=$4 status=0
    shift 4
    headless "$@" >"$box/out" 2>"$box/err" </dev/null || status=$?
    [ "$status" = "$want_status" ] || fail "$name: status $status, not $want_status ($(cat "$box/err"))"
    [ "$(cat "$box/out")" = "$want_out" ] || fail "$name: stdout $(cat "$box/out")"
    [ "$(cat "$box/err")" = "$want_err" ] || fail "$name: stderr $(cat "$box/err")"
    pass "$name"
}

usage=$'Usage: sweepora [OPTION]...\nTry \'sweepora --help\' for more information.'
check "sweepora --version without a display" 0 "sweepora 1.0" "" "$window" --version
check "sweepora --bogus" 2 "" $'sweepora: unknown option \'--bogus\'\n'"$usage" "$window" --bogus
headless "$window" --help >"$box/out" 2>&1 || fail "sweepora --help: $(cat "$box/out")"
grep -q '^Usage: sweepora \[OPTION\]' "$box/out" || fail "sweepora --help: $(cat "$box/out")"
pass "sweepora --help without a display"

# A long listing: 4,000 files in 40 folders, well over what a pipe holds.
mkdir -p "$box/big"
for d in $(seq 40); do mkdir "$box/big/folder$d"; (cd "$box/big/folder$d" && touch file{1..100}.tmp); done

check "--dispose with no terminal to ask on" 2 "" \
    "sweepora-cli: --dispose asks first, and there is no terminal to ask on; add --yes" \
    "$cli" -m '*.tmp' --dispose delete "$box/big"
[ "$(find "$box/big" -name '*.tmp' | wc -l)" = 4000 ] || fail "--dispose without --yes touched files"

# A closed pipe: the reader takes one line and goes; the listing ends quietly.
set +o pipefail
headless "$cli" -m '*.tmp' "$box/big" 2>"$box/err" | head -n 1 >"$box/out"
status=${PIPESTATUS[0]}
set -o pipefail
[ "$status" = 0 ] || fail "closed pipe: status $status"
[ ! -s "$box/err" ] || fail "closed pipe: stderr $(cat "$box/err")"
grep -q "^$box/big/folder[0-9]*/file[0-9]*\.tmp\$" "$box/out" || fail "closed pipe: $(cat "$box/out")"
pass "a closed pipe ends it quietly"

# Ctrl+C: the output goes into a pipe that is read only after the interrupt, so the listing
# waits at a full pipe when SIGINT comes.
mkfifo "$box/fifo"
# Started directly (a shell function would put a shell between), with SIGINT as a terminal's
# foreground job has it.
env -u DISPLAY -u WAYLAND_DISPLAY --default-signal=INT HOME="$box/home" XDG_CONFIG_HOME="$box/home/config" \
    XDG_DATA_HOME="$box/home/data" "$cli" -m '*.tmp' "$box/big" >"$box/fifo" 2>"$box/err" &
pid=$!
exec 3<"$box/fifo"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "Ctrl+C: the listing ended before the interrupt"
kill -INT "$pid"
cat <&3 >"$box/out"
exec 3<&-
status=0
wait "$pid" || status=$?
[ "$status" = 130 ] || fail "Ctrl+C: status $status ($(cat "$box/err"))"
rows=$(wc -l <"$box/out")
[ "$rows" -gt 0 ] && [ "$rows" -lt 4000 ] || fail "Ctrl+C: $rows rows listed"
grep -Eqx '[0-9]+ files, [0-9.]+ [KMG]?b' "$box/err" || fail "Ctrl+C: no summary: $(cat "$box/err")"
pass "Ctrl+C during a long listing: status 130 and the summary"

echo "command_line: $passed passed, 0 failed"
