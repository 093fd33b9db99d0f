#!/usr/bin/env bash
# The Ansible role of deploy/ansible against an inventory of local hosts, each with a sandboxed
# home of its own: settings, report, clean, a second clean and settings that change nothing,
# restore, and ansible-lint clean. Usage: ansible_role.sh SOURCE_DIR SWEEPORA_CLI
set -euo pipefail
source_dir=$1
cli=$2
deploy="$source_dir/deploy/ansible"

fail() { echo "FAIL: $*" >&2; exit 1; }
if ! command -v ansible-playbook >/dev/null || ! command -v ansible-lint >/dev/null; then
    echo "SKIP: ansible-core and ansible-lint are not installed (scripts/setup)"; exit 77
fi

box=$(mktemp -d)
trap 'rm -rf "$box"' EXIT
# The controller's own files in the sandbox too; nothing of the caller's XDG folders.
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME DBUS_SESSION_BUS_ADDRESS
export HOME="$box/controller" ANSIBLE_HOME="$box/controller/.ansible"
export ANSIBLE_LOCAL_TEMP="$box/controller/tmp" ANSIBLE_REMOTE_TEMP="$box/controller/remote-tmp"
export ANSIBLE_NOCOLOR=1 ANSIBLE_FORCE_COLOR=0 NO_COLOR=1 ANSIBLE_RETRY_FILES_ENABLED=0
export ANSIBLE_PYTHON_INTERPRETER=/usr/bin/python3
mkdir -p "$HOME"

# host1: two old files (5 and 7 bytes), one new; host2: one old file (3 bytes) and one in a
# protected folder.
for host in host1 host2; do
    mkdir -p "$box/$host/home/junk/keep"
done
printf 'aaaa\n' >"$box/host1/home/junk/a.tmp"
printf 'bbbbbb\n' >"$box/host1/home/junk/b.bak"
printf 'new\n' >"$box/host1/home/junk/new.tmp"
printf 'cc\n' >"$box/host2/home/junk/c.tmp"
printf 'kept\n' >"$box/host2/home/junk/keep/k.tmp"
touch -d '10 days ago' "$box/host1/home/junk/a.tmp" "$box/host1/home/junk/b.bak" \
    "$box/host2/home/junk/c.tmp" "$box/host2/home/junk/keep/k.tmp"

inventory="$box/inventory.yml"
cat >"$inventory" <<INVENTORY
all:
  vars:
    ansible_connection: local
    ansible_python_interpreter: /usr/bin/python3
    sweepora_cli: "$cli"
    sweepora_install_packages: false
    sweepora_masks: ["*.tmp", "*.bak"]
    sweepora_report_dir: "$box/reports"
  hosts:
    host1:
      sweepora_home: "$box/host1/home"
      sweepora_folders: ["$box/host1/home/junk"]
    host2:
      sweepora_home: "$box/host2/home"
      sweepora_folders: ["$box/host2/home/junk"]
      sweepora_protected: ["$box/host2/home/junk/keep"]
INVENTORY

# Runs a playbook; its output goes to $box/last.log.
play() {
    local playbook=$1
    shift
    ansible-playbook -i "$inventory" "$deploy/$playbook" "$@" >"$box/last.log" 2>&1 ||
        { cat "$box/last.log" >&2; fail "$playbook failed"; }
}
# The changed= count of a host in the last play's recap.
changed() {
    sed -n "s/^$1 *: .*changed=\([0-9]*\).*/\1/p" "$box/last.log"
}
expect_changed() { # HOST COUNT WHAT
    [ "$(changed "$1")" = "$2" ] || { cat "$box/last.log" >&2; fail "$3: $1 changed=$(changed "$1"), not $2"; }
}

play settings.yml
expect_changed host1 3 "first settings" # folder, ext.ini, folders.ini
expect_changed host2 4 "first settings" # ... and protect.ini
printf '*.tmp;\r\n*.bak;\r\n' | cmp -s - "$box/host1/home/.config/sweepora/ext.ini" ||
    fail "ext.ini: $(od -c "$box/host1/home/.config/sweepora/ext.ini")"
printf '%s\r\n1\r\n' "$box/host2/home/junk" | cmp -s - "$box/host2/home/.config/sweepora/folders.ini" ||
    fail "folders.ini: $(od -c "$box/host2/home/.config/sweepora/folders.ini")"
play settings.yml
expect_changed host1 0 "second settings"
expect_changed host2 0 "second settings"

play report.yml # the controller's report files are written (under the first host's name)
table=$(cat "$box/reports/junk-report.txt")
expected=$(printf '%-30s %10s %16s\n%-30s %10d %16d\n%-30s %10d %16d' host files bytes \
    host1 2 12 host2 1 3)
[ "$table" = "$expected" ] || fail "report table:
$table
expected:
$expected"
[ "$(wc -l <"$box/reports/junk-report.jsonl")" = 3 ] || fail "report lines: $(cat "$box/reports/junk-report.jsonl")"
grep -q "\"host\": \"host2\"" "$box/reports/junk-report.jsonl" || fail "no host in the JSON Lines"
grep -q "\"path\": \"$box/host1/home/junk/a.tmp\"" "$box/reports/junk-report.jsonl" ||
    fail "no path in the JSON Lines"
[ -e "$box/host1/home/junk/a.tmp" ] || fail "the report touched a file"
play report.yml
expect_changed host1 0 "second report"
expect_changed host2 0 "second report"

play clean.yml -e sweepora_clean_method=trash -e sweepora_older_than=7d
expect_changed host1 1 "clean"
expect_changed host2 1 "clean"
for gone in host1/home/junk/a.tmp host1/home/junk/b.bak host2/home/junk/c.tmp; do
    [ ! -e "$box/$gone" ] || fail "clean left $gone"
done
[ "$(cat "$box/host1/home/.local/share/Trash/files/a.tmp")" = aaaa ] || fail "a.tmp is not in host1's Trash"
[ -e "$box/host1/home/junk/new.tmp" ] || fail "clean took a new file"
[ -e "$box/host2/home/junk/keep/k.tmp" ] || fail "clean entered a protected folder"
ls "$box/host1/home/.local/share/sweepora/journal/"*.journal >/dev/null || fail "no journal on host1"

play clean.yml -e sweepora_clean_method=trash -e sweepora_older_than=7d
expect_changed host1 0 "second clean"
expect_changed host2 0 "second clean"

play report.yml
table=$(cat "$box/reports/junk-report.txt")
expected=$(printf '%-30s %10s %16s\n%-30s %10d %16d\n%-30s %10d %16d' host files bytes \
    host1 0 0 host2 0 0)
[ "$table" = "$expected" ] || fail "report after the clean:
$table"

play restore.yml
expect_changed host1 1 "restore"
expect_changed host2 1 "restore"
[ "$(cat "$box/host1/home/junk/a.tmp")" = aaaa ] || fail "a.tmp not restored"
[ "$(cat "$box/host1/home/junk/b.bak")" = bbbbbb ] || fail "b.bak not restored"
[ "$(cat "$box/host2/home/junk/c.tmp")" = cc ] || fail "c.tmp not restored"
play restore.yml
expect_changed host1 0 "second restore"
expect_changed host2 0 "second restore"

# A method that cannot be taken back is refused before anything runs.
if ansible-playbook -i "$inventory" "$deploy/clean.yml" -e sweepora_clean_method=delete \
    >"$box/last.log" 2>&1; then
    fail "clean with delete ran"
fi
[ -e "$box/host1/home/junk/a.tmp" ] || fail "a refused clean took a file"

(cd "$deploy" && ansible-lint --offline settings.yml report.yml clean.yml restore.yml \
    roles/sweepora >"$box/lint.log" 2>&1) || { cat "$box/lint.log" >&2; fail "ansible-lint"; }
echo "PASS"
