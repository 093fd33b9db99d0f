#!/usr/bin/env bash
# Makes the program icon for Windows (sweepora.ico: 16, 24, 32, 48, 64 and 256 pixels) from
# resources/icons/sweepora.svg. Needs rsvg-convert (librsvg2-bin) and ImageMagick. Run it again
# after changing the drawing; the .ico is committed beside it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
svg=$here/../icons/sweepora.svg
out=${1:-$here/sweepora.ico}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pngs=()
for size in 16 24 32 48 64 256; do
    rsvg-convert -w "$size" -h "$size" "$svg" -o "$work/$size.png"
    pngs+=("$work/$size.png")
done
convert "${pngs[@]}" "$out"
