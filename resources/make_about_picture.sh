#!/usr/bin/env bash
# Draws the About box picture (90 x 136 points) from plain shapes: a product card with a broom
# sweeping up sparkles, once with one pixel per point (about.jpg) and once with two, for a scale
# of 2 (about@2x.jpg). Run it again after changing the drawing; the JPEGs are committed beside it.
# Usage: make_about_picture.sh [FOLDER]
set -euo pipefail
folder=${1:-"$(dirname "$0")"}
star() { # centre x, centre y, radius
    local x=$1 y=$2 r=$3 q=$(( $3 / 3 ))
    echo "polygon $x,$((y - r)) $((x + q)),$((y - q)) $((x + r)),$y $((x + q)),$((y + q)) \
$x,$((y + r)) $((x - q)),$((y + q)) $((x - r)),$y $((x - q)),$((y - q))"
}
draw() { # output, pixels per point; the shapes are given in points
    local out=$1 s=$2
    convert -size $((90 * s))x$((136 * s)) gradient:'#e8f3ff'-'#8fbbe8' \
        -affine "$s,0,0,$s,0,0" \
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
        -affine 1,0,0,1,0,0 \
        -font DejaVu-Sans-Bold -pointsize $((13 * s)) -fill '#1f4e85' -gravity north \
        -annotate +0+$((103 * s)) 'Sweepora' \
        -font DejaVu-Sans -pointsize $((9 * s)) -fill '#3a6ea5' \
        -annotate +0+$((117 * s)) 'L I T E' \
        -strip -quality 92 -sampling-factor 4:2:0 "$out"
}
draw "$folder/about.jpg" 1
draw "$folder/about@2x.jpg" 2
