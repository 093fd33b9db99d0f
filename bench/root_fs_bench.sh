#!/usr/bin/env bash
# sweepora-cli against GNU find and fd (fdfind -j1, -j2) on the machine's own root file system,
# with the shipped masks and the same prunes: same rows first, then interleaved rounds, medians.
#   bench/root_fs_bench.sh [ROUNDS=7] [SWEEPORA_CLI=build/bin/sweepora-cli]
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
run_cli() { "$cli" -m "$masks" "${roots[@]}" 2>/dev/null; }
run_find() {
    find "${roots[@]}" -xdev \( "${find_prunes[@]}" \) -prune -o \( -type f -o -type l \) \
        \( "${find_names[@]}" \) -print
}
run_fd() { fdfind "-j$1" -H -I -i --one-file-system -t f -t l "${fd_prunes[@]}" "$fd_regex" "${roots[@]}"; }

run_cli | sort >"$box/cli"
run_find | sort >"$box/find"
run_fd 1 | sort >"$box/fd"
echo "rows: sweepora-cli $(wc -l <"$box/cli"), find $(wc -l <"$box/find"), fd $(wc -l <"$box/fd")"
diff "$box/cli" "$box/find" >/dev/null && echo "same rows as find" || { echo "rows differ from find:"; diff "$box/cli" "$box/find" | head -20; }
diff "$box/cli" "$box/fd" >/dev/null && echo "same rows as fd" || { echo "rows differ from fd:"; diff "$box/cli" "$box/fd" | head -20; }

jobs=(cli find fd1 fd2)
declare -A times
for round in $(seq 0 "$rounds"); do # round 0 warms the cache
    for job in "${jobs[@]}"; do
        start=$(date +%s.%N)
        case $job in
        cli) run_cli >/dev/null ;;
        find) run_find >/dev/null ;;
        fd1) run_fd 1 >/dev/null ;;
        fd2) run_fd 2 >/dev/null ;;
        esac
        end=$(date +%s.%N)
        [ "$round" = 0 ] || times[$job]+="$(awk -v a="$start" -v b="$end" 'BEGIN {print b - a}') "
    done
done
median() { tr ' ' '\n' | grep . | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
cli_median=$(echo "${times[cli]}" | median)
printf '%-22s %8s %8s\n' "job (median)" seconds "vs cli"
for job in "${jobs[@]}"; do
    m=$(echo "${times[$job]}" | median)
    printf '%-22s %8.3f %8.2f\n' "$job" "$m" "$(awk -v a="$m" -v b="$cli_median" 'BEGIN {print a / b}')"
done
