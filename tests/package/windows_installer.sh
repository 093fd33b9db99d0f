#!/usr/bin/env bash
# The Windows installer under Wine: msiexec /i installs the window and sweepora-cli.exe per user
# with a Start menu entry and an entry in the installed programs; the installed window starts;
# msiexec /x removes the program and leaves the user's settings.
# usage: windows_installer.sh WINE_RUN MSI
set -euo pipefail
wine_run=$1
msi=$2
name=windows_installer
fail() { echo "$name: FAILED: $*"; exit 1; }
prefix=$(sed -n 's/^export WINEPREFIX="\(.*\)"$/\1/p' "$wine_run")
[ -n "$prefix" ] || fail "no prefix in $wine_run"
# Installed programs: the user's own list, or the machine's (Wine keeps per-user entries there).
installed_programs() {
    local root
    for root in HKCU HKLM; do
        "$wine_run" reg query "$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" /s \
            2>/dev/null | tr -d '\r'
    done
}

msi_windows=$("$wine_run" winepath -w "$msi" 2>/dev/null | tr -d '\r')
"$wine_run" msiexec /i "$msi_windows" /qn >/dev/null 2>&1 || fail "msiexec /i failed"
installed=$(ls -d "$prefix"/drive_c/users/*/AppData/Local/Programs/"Sweepora Lite" 2>/dev/null |
    head -n 1)
[ -n "$installed" ] || fail "no Sweepora Lite folder under the user's programs"
for file in sweepora.exe sweepora-cli.exe; do
    [ -f "$installed/$file" ] || fail "$file not installed"
done
home=${installed%/AppData/Local/Programs/Sweepora Lite}
[ -f "$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Sweepora Lite.lnk" ] ||
    fail "no Start menu entry"
installed_programs | grep -q 'DisplayName.*Sweepora Lite' ||
    fail "no entry among the installed programs"

# The installed programs start.
version=$("$wine_run" "$installed/sweepora.exe" --version 2>/dev/null | tr -d '\r')
[ "$version" = "Sweepora Lite 1.0" ] || fail "sweepora.exe --version said '$version'"
"$wine_run" "$installed/sweepora-cli.exe" --version >/dev/null 2>&1 ||
    fail "sweepora-cli.exe --version failed"

# The user's settings, as the program leaves them, survive the removal.
settings="$home/AppData/Roaming/Sweepora"
mkdir -p "$settings"
printf '[WPos]\r\nx=10\r\n' >"$settings/config.ini"
"$wine_run" msiexec /x "$msi_windows" /qn >/dev/null 2>&1 || fail "msiexec /x failed"
[ ! -e "$installed/sweepora.exe" ] || fail "sweepora.exe left after removal"
[ ! -e "$installed/sweepora-cli.exe" ] || fail "sweepora-cli.exe left after removal"
[ -f "$settings/config.ini" ] || fail "the settings were removed"
if installed_programs | grep -q 'DisplayName.*Sweepora Lite'; then
    fail "still among the installed programs"
fi
rm -rf "$settings"
echo "$name: passed"
