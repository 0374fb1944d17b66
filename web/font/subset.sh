#!/bin/sh
# Writes the screen font to $1: DejaVu Sans Mono (Debian's fonts-dejavu-core)
# cut down to the glyphs of code page 437, the only ones the screen shows.
set -e
out=$1
font=/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
glyphs=0020-007E,00A0-00A3,00A5,00A7,00AA-00AC,00B0-00B2,00B5-00B7,00BA-00BD,00BF,00C4-00C7,\
00C9,00D1,00D6,00DC,00DF-00E2,00E4-00EF,00F1-00F4,00F6-00F7,00F9-00FC,00FF,0192,0393,0398,\
03A3,03A6,03A9,03B1,03B4-03B5,03C0,03C3-03C4,03C6,2022,203C,207F,20A7,2190-2195,21A8,\
2219-221A,221E-221F,2229,2248,2261,2264-2265,2302,2310,2320-2321,2500,2502,250C,2510,2514,\
2518,251C,2524,252C,2534,253C,2550-256C,2580,2584,2588,258C,2590-2593,25A0,25AC,25B2,25BA,\
25BC,25C4,25CB,25D8-25D9,263A-263C,2640,2642,2660,2663,2665-2666,266A-266B
# No hinting and no layout features: the cells are one advance wide and
# scaled by the page, and nothing combines. The copyright and licence names
# (0, 13, 14) go with every copy, as the font's licence asks.
pyftsubset "$font" --unicodes="$glyphs" --flavor=woff2 --no-hinting --layout-features= \
  --name-IDs=0,1,2,3,4,5,6,13,14 --output-file="$out"
