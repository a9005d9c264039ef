#!/usr/bin/env bash
# Draws the tool-bar fallback icons (24 x 24) and the program icon
# (128 x 128) with ImageMagick's drawing primitives. The PNGs are committed,
# so building Kestrix needs no ImageMagick; run this again after changing a
# picture. Needs the Debian packages imagemagick and fonts-liberation.
set -euo pipefail
cd "$(dirname "$0")"

# draw NAME PRIMITIVES...: one 24 x 24 icon on a transparent background.
draw() {
  local name=$1
  shift
  convert -size 24x24 xc:none "$@" -strip -depth 8 "toolbar/$name.png"
}

# A sheet of paper with a folded corner, the base of several icons.
PAGE=(-fill white -stroke '#555555' -strokewidth 1
      -draw 'polygon 5.5,2.5 14.5,2.5 19.5,7.5 19.5,21.5 5.5,21.5'
      -fill '#dddddd' -draw 'polygon 14.5,2.5 14.5,7.5 19.5,7.5')
LINES=(-stroke '#8899bb' -draw 'line 8,11 17,11' -draw 'line 8,14 17,14' -draw 'line 8,17 15,17')

draw new "${PAGE[@]}" -fill '#ffcc00' -stroke '#aa7700' -draw 'circle 17,17 17,13.5' \
  -stroke '#aa7700' -draw 'line 17,14.5 17,19.5' -draw 'line 14.5,17 19.5,17'

draw open -fill '#e8b84a' -stroke '#8a6110' -strokewidth 1 \
  -draw 'polygon 1.5,5.5 8.5,5.5 10.5,7.5 18.5,7.5 18.5,19.5 1.5,19.5' \
  -fill '#f7d77a' -draw 'polygon 4.5,10.5 22.5,10.5 18.5,19.5 1.5,19.5'

draw save -fill '#3f6fb5' -stroke '#1d3d6e' -strokewidth 1 \
  -draw 'polygon 2.5,2.5 19.5,2.5 21.5,4.5 21.5,21.5 2.5,21.5' \
  -fill white -stroke none -draw 'rectangle 5,3 18,10' \
  -fill '#c9d3e2' -draw 'rectangle 7,14 17,21' -fill '#1d3d6e' -draw 'rectangle 13,15 15,20'

draw print -fill white -stroke '#555555' -strokewidth 1 -draw 'rectangle 6.5,2.5 17.5,10.5' \
  -fill '#9a9a9a' -stroke '#444444' -draw 'roundrectangle 1.5,9.5 22.5,18.5 2,2' \
  -fill white -stroke '#555555' -draw 'rectangle 6.5,15.5 17.5,21.5' \
  -fill '#33cc33' -stroke none -draw 'circle 19,12 19,13'

draw cut -stroke '#444444' -strokewidth 1.5 -fill none \
  -draw 'line 8,3 15,15.5' -draw 'line 16,3 9,15.5' \
  -stroke '#cc2222' -strokewidth 2 -draw 'circle 7,18 7,15' -draw 'circle 17,18 17,15'

draw copy -fill white -stroke '#555555' -strokewidth 1 \
  -draw 'rectangle 3.5,2.5 14.5,16.5' -stroke '#8899bb' -draw 'line 6,6 12,6' -draw 'line 6,9 12,9' \
  -fill white -stroke '#555555' -draw 'rectangle 9.5,7.5 20.5,21.5' \
  -stroke '#8899bb' -draw 'line 12,11 18,11' -draw 'line 12,14 18,14' -draw 'line 12,17 18,17'

draw paste -fill '#b5823c' -stroke '#6b4a1c' -strokewidth 1 -draw 'roundrectangle 3.5,3.5 18.5,21.5 1.5,1.5' \
  -fill '#d0d0d0' -stroke '#555555' -draw 'roundrectangle 7.5,1.5 14.5,5.5 1,1' \
  -fill white -stroke '#555555' -draw 'rectangle 9.5,8.5 21.5,22.5' \
  -stroke '#8899bb' -draw 'line 12,12 19,12' -draw 'line 12,15 19,15' -draw 'line 12,18 17,18'

# A magnifying glass: a lens and a handle.
LENS=(-fill '#dff0ff' -stroke '#333333' -strokewidth 2 -draw 'circle 10,10 10,4.5'
      -stroke '#7a4a1a' -strokewidth 3.5 -draw 'line 14.5,14.5 21,21')

draw find "${LENS[@]}"

draw replace -fill '#dff0ff' -stroke '#333333' -strokewidth 1.5 -draw 'circle 7.5,7.5 7.5,3.5' \
  -stroke '#7a4a1a' -strokewidth 2.5 -draw 'line 10.5,10.5 14,14' \
  -fill white -stroke '#555555' -strokewidth 1 -draw 'rectangle 13.5,13.5 22.5,22.5' \
  -stroke '#cc2222' -strokewidth 1.5 -fill none -draw 'line 16,17 20,17' -draw 'line 16,20 20,20' \
  -draw 'line 15,3 20,3' -draw 'line 20,3 20,10' -fill '#cc2222' -stroke none -draw 'polygon 17,9 23,9 20,12.5'

draw run -fill '#2ea043' -stroke '#1a6b2a' -strokewidth 1 -draw 'polygon 6.5,3.5 20.5,12 6.5,20.5'

draw build -stroke '#7a4a1a' -strokewidth 3 -draw 'line 6,21 15,9' \
  -fill '#8a8f98' -stroke '#3c4047' -strokewidth 1 -draw 'polygon 9.5,5.5 16.5,1.5 22.5,9.5 19.5,11.5 15.5,7.5 12.5,8.5'

draw compile "${PAGE[@]}" "${LINES[@]}" \
  -fill none -stroke '#2ea043' -strokewidth 2.5 -draw 'polyline 9,15 12.5,18.5 21,8'

draw halt -fill '#d62828' -stroke '#7a1010' -strokewidth 1 \
  -draw 'polygon 8.5,1.5 15.5,1.5 22.5,8.5 22.5,15.5 15.5,22.5 8.5,22.5 1.5,15.5 1.5,8.5' \
  -fill white -stroke none -draw 'rectangle 6,10 18,14'

draw help -fill '#2f6fd0' -stroke '#173c78' -strokewidth 1 -draw 'circle 12,12 12,1.5' \
  -fill white -stroke none -font Liberation-Sans-Bold -pointsize 19 -gravity center -annotate +0+1 '?'

# The program icon: a kestrel's wing, a swept orange shape, over the blue
# tile of a program icon, with a white K.
convert -size 128x128 xc:none \
  -fill '#1f4e8c' -stroke '#143563' -strokewidth 3 -draw 'roundrectangle 6,6 121,121 22,22' \
  -fill '#f08a24' -stroke '#a85a0e' -strokewidth 2 \
  -draw "path 'M 20,92 C 48,80 78,58 110,22 C 102,58 82,86 46,102 Z'" \
  -fill white -stroke none \
  -draw 'polygon 34,24 50,24 50,58 80,24 99,24 66,60 101,104 81,104 50,63 50,104 34,104' \
  -strip -depth 8 kestrix.png
