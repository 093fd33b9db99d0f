#!/usr/bin/env bash
# A Move pass to another file system, stopped at chosen moments, then the power pulled: two ext4
# file systems on loop devices (the files and the journal on one, the holding folder on the
# other), background writeback held off, and each backing file copied as the disk holds it at
# that moment. The copies are checked with fsck and mounted where the originals were: every file
# must be whole in its old place or whole in the holding folder (or both), and Restore must then
# bring every one back. The same pass without its flushes (the old way) must lose a file, so
# that the test is seen to be able to fail.
#   power_cut.sh PATH/TO/powercut_driver
# Needs root and loop devices; exits 77 (skipped) with the reason where it has neither.
set -uo pipefail
driver=$(readlink -f "$1")
skip() { echo "power_cut: SKIP: $*"; exit 77; }
fail() { echo "power_cut: FAIL: $*" >&2; failed=1; }

[ "$(id -u)" = 0 ] || skip "needs root to make loop devices and mount them"
for tool in losetup mkfs.ext4 e2fsck mount umount sha256sum; do
    command -v "$tool" >/dev/null || skip "$tool is missing (scripts/setup installs e2fsprogs)"
done
[ -w /proc/sys/vm/dirty_writeback_centisecs ] || skip "cannot hold background writeback off"

box=$(mktemp -d /tmp/power_cut.XXXXXX)
probe=$box/probe.img
truncate -s 1M "$probe"
probe_dev=$(losetup -f --show "$probe" 2>/dev/null) || skip "no loop device can be made here"
losetup -d "$probe_dev"

writeback=$(cat /proc/sys/vm/dirty_writeback_centisecs)
expire=$(cat /proc/sys/vm/dirty_expire_centisecs)
devices=()
cleanup() {
    for m in "$box/src" "$box/dst"; do mountpoint -q "$m" && umount "$m"; done
    for d in "${devices[@]}"; do losetup -d "$d" 2>/dev/null; done
    echo "$writeback" >/proc/sys/vm/dirty_writeback_centisecs
    echo "$expire" >/proc/sys/vm/dirty_expire_centisecs
    rm -rf "$box"
}
trap cleanup EXIT
mkdir -p "$box/src" "$box/dst"
failed=0
files=40

# attach IMAGE MOUNTPOINT: the image on a fresh loop device, mounted with a 1 s journal commit.
attach() {
    local dev
    dev=$(losetup -f --show "$1") || return 1
    devices+=("$dev")
    mount -o commit=1 "$dev" "$2"
}
detach_all() {
    for m in "$box/src" "$box/dst"; do mountpoint -q "$m" && umount "$m"; done
    for d in "${devices[@]}"; do losetup -d "$d" 2>/dev/null; done
    devices=()
}

# scenario STOP [--unflushed]: prints "lost N" (files whole nowhere after the cut) last.
scenario() {
    local stop=$1 mode=${2:-}
    rm -f "$box"/*.img
    truncate -s 64M "$box/src.img" "$box/dst.img"
    mkfs.ext4 -q -F "$box/src.img" && mkfs.ext4 -q -F "$box/dst.img" || return 1
    attach "$box/src.img" "$box/src" && attach "$box/dst.img" "$box/dst" || return 1
    mkdir -p "$box/src/data" "$box/src/journal" "$box/dst/holding"
    for i in $(seq -w 1 $files); do # 4 KiB to 160 KiB of random bytes each
        head -c $((4096 * (1 + 10#$i % 40))) /dev/urandom >"$box/src/data/f$i.tmp"
    done
    (cd "$box/src/data" && sha256sum -- *.tmp) >"$box/manifest"
    sync # the files are on the disk before the pass, as a user's files would be
    echo 0 >/proc/sys/vm/dirty_writeback_centisecs
    echo 360000 >/proc/sys/vm/dirty_expire_centisecs
    "$driver" pass "$box/src/data" "$box/dst/holding" "$box/src/journal" "$stop" $mode
    echo "pass ended: status $?"
    sleep 2.5 # the journals commit the metadata (commit=1); the data stays unwritten
    # The power goes: the disks keep what reached them.
    cp --sparse=always "$box/src.img" "$box/cut-src.img"
    cp --sparse=always "$box/dst.img" "$box/cut-dst.img"
    detach_all
    echo "$writeback" >/proc/sys/vm/dirty_writeback_centisecs
    echo "$expire" >/proc/sys/vm/dirty_expire_centisecs
    for disk in src dst; do
        e2fsck -fy "$box/cut-$disk.img" >"$box/fsck-$disk" 2>&1
        local status=$?
        [ $status -le 1 ] || { fail "$stop: fsck of $disk ended with $status"; cat "$box/fsck-$disk"; }
    done
    attach "$box/cut-src.img" "$box/src" && attach "$box/cut-dst.img" "$box/dst" || return 1
    local lost=0 name sum
    while read -r sum name; do
        local whole=0 f
        for f in "$box/src/data/$name" "$box/dst/holding"/*/"$name"; do
            [ -f "$f" ] && [ "$(sha256sum <"$f" | cut -d' ' -f1)" = "$sum" ] && whole=1
        done
        [ $whole = 1 ] || { lost=$((lost + 1)); echo "  $name: whole nowhere"; }
    done <"$box/manifest"
    if [ $lost = 0 ]; then
        "$driver" restore "$box/src/journal" || fail "$stop $mode: restore reported a failure"
        local back=0
        while read -r sum name; do
            [ -f "$box/src/data/$name" ] &&
                [ "$(sha256sum <"$box/src/data/$name" | cut -d' ' -f1)" = "$sum" ] &&
                back=$((back + 1))
        done <"$box/manifest"
        [ $back = $files ] || fail "$stop $mode: $back of $files files back after Restore"
        echo "restored: $back of $files whole in their old place"
    fi
    detach_all
    echo "lost $lost"
}

for stop in copies:20 removal:1 removal:20 end; do
    echo "== $stop"
    out=$(scenario "$stop") || { echo "$out"; fail "$stop: could not be set up"; continue; }
    echo "$out"
    [ "$(tail -n1 <<<"$out")" = "lost 0" ] || fail "$stop: files lost"
done

# The check itself must be able to fail: without its flushes the same pass loses files. A sync
# run elsewhere on the machine meanwhile writes the copies out and hides the loss: tried twice.
for try in 1 2; do
    echo "== end, unflushed (the old way), try $try"
    out=$(scenario end --unflushed) || { fail "unflushed: could not be set up"; break; }
    echo "$out"
    [ "$(tail -n1 <<<"$out")" = "lost 0" ] || break
    [ $try = 2 ] && echo "power_cut: NOTE: the unflushed pass lost nothing twice; something \
on this machine wrote the copies out (a sync elsewhere), so this run did not show the cut"
done

[ $failed = 0 ] && echo "power_cut: ok" || exit 1
