# Writes the page's style sheet: web/kaldorex.css with the colours of the PC
# palette (src/console/palette.h, the terminal's table) at its marker line,
# so that the page and the terminal draw from one table.
# Usage: cmake -DPALETTE=palette.h -DSTYLE=kaldorex.css -DOUT=out.css -P web_palette.cmake
set(marker "/* The colours of the palette, from src/console/palette.h. */")

file(STRINGS ${PALETTE} entries REGEX "^ *{0x[0-9A-Fa-f][0-9A-Fa-f], 0x[0-9A-Fa-f][0-9A-Fa-f], 0x[0-9A-Fa-f][0-9A-Fa-f]},")
list(LENGTH entries count)
if(NOT count EQUAL 16)
  message(FATAL_ERROR "${PALETTE}: ${count} colours found, not 16")
endif()

# Dark grey and light blue are lighter on the page than on the PC, so that
# their text reads at a contrast of at least 4.5:1 on black (4.6:1 each;
# 2.8:1 and 4.1:1 as the PC shows them). The terminal keeps the table's.
set(page_color_8 "#767676")
set(page_color_9 "#6060ff")

# --color-N for the page's own parts, fN the foregrounds, kN the backgrounds
# but black (the page's own, see kaldorex.css).
set(variables "")
set(rules "")
set(backgrounds "")
set(n 0)
foreach(entry ${entries})
  string(REGEX MATCHALL "0x[0-9A-Fa-f][0-9A-Fa-f]" bytes "${entry}")
  string(REPLACE "0x" "" hex "${bytes}")
  string(REPLACE ";" "" hex "${hex}")
  string(TOLOWER "#${hex}" hex)
  if(DEFINED page_color_${n})
    set(hex ${page_color_${n}})
  endif()
  string(APPEND variables "  --color-${n}: ${hex};\n")
  string(APPEND rules ".f${n} { color: ${hex}; }\n")
  if(n GREATER 0)
    string(APPEND backgrounds ".k${n} { background: ${hex}; }\n")
  endif()
  math(EXPR n "${n} + 1")
endforeach()

file(READ ${STYLE} style)
string(FIND "${style}" "${marker}" at)
if(at LESS 0)
  message(FATAL_ERROR "${STYLE}: no line \"${marker}\"")
endif()
string(REPLACE "${marker}" "${marker}\n:root {\n${variables}}\n${rules}${backgrounds}" style "${style}")
file(WRITE ${OUT} "${style}")
