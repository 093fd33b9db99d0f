#!/usr/bin/env bash
# Draws the About box picture (90 x 136) from plain shapes: a product card with a broom sweeping
# up sparkles. Run it again after changing the drawing; the JPEG is committed beside it.
set -euo pipefail
out=${1:-"$(dirname "$0")/about.jpg"}
star() { # centre x, centre y, radius
    local x=$1 y=$2 r=$3 q=$(( $3 / 3 ))
    echo "polygon $x,$((y - r)) $((x + q)),$((y - q)) $((x + r)),$y $((x + q)),$((y + q)) \
$x,$((y + r)) $((x - q)),$((y + q)) $((x - r)),$y $((x - q)),$((y - q))"
}
convert -size 90x136 gradient:'#e8f3ff'-'#8fbbe8' \
    -fill '#ffffff' -stroke '#3a6ea5' -strokewidth 1 -draw 'roundrectangle 5,5 84,130 9,9' \
    -fill '#d6e9fb' -stroke none -draw 'roundrectangle 9,9 80,100 6,6' \
    -stroke '#7a4a21' -strokewidth 4 -draw 'line 66,16 41,72' \
    -stroke '#5e3818' -strokewidth 1 -fill '#c43c3c' -draw 'polygon 34,68 49,75 47,80 32,73' \
    -stroke '#b07a12' -fill '#f4c542' -draw 'polygon 32,73 47,80 40,98 14,88' \
    -stroke '#b07a12' -strokewidth 1 -draw 'line 26,80 20,90' -draw 'line 33,83 28,94' \
    -draw 'line 40,86 36,96' \
    -stroke none -fill '#ffb703' -draw "$(star 63 62 7)" \
    -fill '#ffffff' -stroke '#3a6ea5' -draw "$(star 72 82 5)" \
    -stroke none -fill '#ffb703' -draw "$(star 20 26 5)" \
    -fill '#3a6ea5' -draw 'circle 56,92 57,93' -draw 'circle 62,96 63,97' \
    -font DejaVu-Sans-Bold -pointsize 13 -fill '#1f4e85' -gravity north \
    -annotate +0+103 'Sweepora' \
    -font DejaVu-Sans -pointsize 9 -fill '#3a6ea5' -annotate +0+117 'L I T E' \
    -strip -quality 92 -sampling-factor 4:2:0 "$out"
