#!/usr/bin/env bash
# Runs cross_fs_move_bench with the holding folder on an ext4 file system of its own (a loop
# device over a sparse file in /tmp) and the files in /tmp, on the machine's disk: a move to
# another file system that reaches a real disk on both sides. (A tmpfs destination would make
# every flush free, and the three figures alike.) Needs root for the loop device.
#   bench/cross_fs_bench.sh [small|large] [ROUNDS=3] [BATCH_FILES BATCH_MB [built]]
set -euo pipefail
bench=${BENCH:-build/bin/cross_fs_move_bench}
[ "$(id -u)" = 0 ] || { echo "cross_fs_bench: needs root for a loop device" >&2; exit 1; }
box=$(mktemp -d /tmp/cross_fs_bench.XXXXXX)
dev=
cleanup() {
    mountpoint -q "$box/dst" && umount "$box/dst"
    [ -n "$dev" ] && losetup -d "$dev"
    rm -rf "$box"
}
trap cleanup EXIT
mkdir -p "$box/src" "$box/dst"
truncate -s 3G "$box/dst.img"
mkfs.ext4 -q -F "$box/dst.img"
dev=$(losetup -f --show "$box/dst.img")
mount "$dev" "$box/dst"
echo "source: $box/src on $(findmnt -no FSTYPE,SOURCE -T "$box/src" | tr '\n' ' ')"
echo "destination: ext4 on $dev ($box/dst.img)"
"$bench" "$box/src" "$box/dst" "${1:-small}" "${2:-3}" ${3:+"$3"} ${4:+"$4"} ${5:+"$5"}
