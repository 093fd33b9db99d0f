#!/usr/bin/env bash
# sweepora-cli against GNU find, bfs and fd (fdfind -j1, -j2, -j8) on the machine's own root file
# system, with the shipped masks and the same prunes: same rows first, then interleaved rounds,
# medians.
#   bench/root_fs_bench.sh [ROUNDS=7] [SWEEPORA_CLI=build/bin/sweepora-cli] [warm|cold]
# warm: round 0 fills the cache, every later run finds it full. cold: the page cache (and the
# folder and inode caches with it) is dropped before every single run, as the first search after
# a start meets the disk; that needs root, and without it the script says so and stops.
# CLI_THREADS (default "0 1": the program's own choice, and one thread) lists the -j values of
# sweepora-cli to time.
#
# The searched roots are the top-level folders of / that none of the tools would skip anyway:
# not the system's folders (/usr, /etc, /boot, /opt, /lib*, /proc, /sys, /dev, /run, /snap), not
# the protected folders of the shipped protect.ini (/root, /srv, /lost+found), and not /mnt or
# folders of the machine's own tooling (PRUNE_ALSO="/farm /old_root" by default). Below them,
# find and fd prune what sweepora-cli protects there (/var/lib, /var/backups, /var/mail,
# /var/spool); all three stay on the root's file system and list regular files and links.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-7}
cli=$(readlink -f "${2:-build/bin/sweepora-cli}")
mode=${3:-warm}
case $mode in
warm | cold) ;;
*) echo "mode must be warm or cold" >&2; exit 2 ;;
esac
if [ "$mode" = cold ] && ! { sync && echo 3 >/proc/sys/vm/drop_caches; } 2>/dev/null; then
    echo "cold: the page cache cannot be dropped here (not root, or not allowed); no cold figures" >&2
    exit 3
fi
skip=" usr etc boot opt snap proc sys dev run root srv lost+found mnt ${PRUNE_ALSO:-farm old_root} "
roots=()
for entry in /*; do
    name=${entry#/}
    [ -d "$entry" ] && [ ! -L "$entry" ] || continue
    [[ $name == lib* ]] && continue
    [[ $skip == *" $name "* ]] && continue
    [ "$(stat -c %d "$entry")" = "$(stat -c %d /)" ] || continue
    roots+=("$entry")
done
echo "roots: ${roots[*]}"

masks=$(tr -d '\r\n' <resources/config/ext.ini)
find_names=()
regex=()
IFS=';' read -ra list <<<"$masks"
for mask in "${list[@]}"; do
    [ -n "$mask" ] || continue
    find_names+=(${find_names[@]:+-o} -iname "$mask")
    # The glob as a regular expression over bytes: "*" any run, "." literal.
    r=$(printf '%s' "$mask" | sed -e 's/[.$^+(){}|\\]/\\&/g' -e 's/\*/.*/g' -e 's/?/./g')
    regex+=("$r")
done
fd_regex="(?-u)^($(IFS='|'; echo "${regex[*]}"))\$"
prunes=(/var/lib /var/backups /var/mail /var/spool)
find_prunes=()
fd_prunes=()
for p in "${prunes[@]}"; do
    find_prunes+=(${find_prunes[@]:+-o} -path "$p")
    fd_prunes+=(-E "$p")
done

box=$(mktemp -d)
trap 'rm -rf "$box"' EXIT
# -j0 stands for the program's own choice (no -j); status 1 (a folder it could not read) is no
# failure of the benchmark: the rows are compared below.
run_cli() {
    local threads=(-j "$1")
    [ "$1" = 0 ] && threads=()
    "$cli" "${threads[@]}" -m "$masks" "${roots[@]}" 2>/dev/null || [ $? = 1 ]
}
# Folders that vanish while a tool reads (other programs' temporary folders) make it end with
# status 1; that, too, is no failure of the benchmark.
run_find() {
    "$1" "${roots[@]}" -xdev \( "${find_prunes[@]}" \) -prune -o \( -type f -o -type l \) \
        \( "${find_names[@]}" \) -print 2>/dev/null || [ $? = 1 ]
}
run_fd() {
    fdfind "-j$1" -H -I -i --one-file-system -t f -t l "${fd_prunes[@]}" "$fd_regex" "${roots[@]}" \
        2>/dev/null || [ $? = 1 ]
}

run_cli 1 | sort >"$box/cli"
run_cli 0 | sort >"$box/cli0"
run_find find | sort >"$box/find"
run_find bfs | sort >"$box/bfs"
run_fd 1 | sort >"$box/fd"
echo "rows: sweepora-cli $(wc -l <"$box/cli"), find $(wc -l <"$box/find"), bfs $(wc -l <"$box/bfs"), fd $(wc -l <"$box/fd")"
for other in cli0 find bfs fd; do
    diff "$box/cli" "$box/$other" >/dev/null && echo "same rows: $other" ||
        { echo "rows differ from $other:"; diff "$box/cli" "$box/$other" | head -20 || true; }
done
# The same order too, whatever the threads.
cmp -s <(run_cli 1) <(run_cli 0) && echo "same order: -j1 and the program's own choice" ||
    echo "ORDER DIFFERS between -j1 and the program's own choice"

jobs=()
for j in ${CLI_THREADS:-0 1}; do jobs+=("cli-j$j"); done
jobs+=(fd-j1 fd-j2 fd-j8 bfs find)
declare -A times
start_round=1
[ "$mode" = warm ] && start_round=0 # round 0 warms the cache
for round in $(seq "$start_round" "$rounds"); do
    for job in "${jobs[@]}"; do
        [ "$mode" = cold ] && sync && echo 3 >/proc/sys/vm/drop_caches
        start=$(date +%s.%N)
        case $job in
        cli-j*) run_cli "${job#cli-j}" >/dev/null ;;
        fd-j*) run_fd "${job#fd-j}" >/dev/null ;;
        bfs | find) run_find "$job" >/dev/null ;;
        esac
        end=$(date +%s.%N)
        [ "$round" = 0 ] || times[$job]+="$(awk -v a="$start" -v b="$end" 'BEGIN {print b - a}') "
    done
done
median() { tr ' ' '\n' | grep . | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
first=${jobs[0]}
cli_median=$(echo "${times[$first]}" | median)
echo "$mode cache, $rounds rounds, load: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-22s %8s %8s\n' "job (median)" seconds "vs $first"
best_fd=
for job in "${jobs[@]}"; do
    m=$(echo "${times[$job]}" | median)
    printf '%-22s %8.3f %8.2f\n' "$job" "$m" "$(awk -v a="$m" -v b="$cli_median" 'BEGIN {print a / b}')"
    if [[ $job == fd-j* ]] && { [ -z "$best_fd" ] || awk -v a="$m" -v b="$best_fd" 'BEGIN {exit !(a < b)}'; }; then
        best_fd=$m
    fi
done
printf '%s / best fd: %.2f\n' "$first" "$(awk -v a="$cli_median" -v b="$best_fd" 'BEGIN {print a / b}')"
