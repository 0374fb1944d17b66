# The browser build, configured with emcmake. Two trees use it: the page
# (KALDOREX_WEB_PAGE, no C++ exceptions: smaller and faster) and the tests
# (the test devices throw, so the tree is built with -fexceptions), with
# GoogleTest compiled from Debian's sources.

set(KALDOREX_WEB_OUTPUT ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the page is assembled")
set(KALDOREX_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")

if(KALDOREX_TESTS)
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1
                   # node 18+ has a fetch that cannot read files: compile synchronously
                   -sWASM_ASYNC_COMPILATION=0
                   # the golden screens are read from the source tree
                   -sNODERAWFS=1)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${KALDOREX_GTEST_SOURCE}/googletest ${CMAKE_BINARY_DIR}/googletest
                   EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest)  # GoogleTest 1.11 and later make these
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
  # find_package(GTest) looks for a config first: this one says the targets
  # above are it.
  file(WRITE ${CMAKE_BINARY_DIR}/gtest-config/GTestConfig.cmake
       "# GoogleTest is built in this tree (cmake/web.cmake).\n")
  set(GTest_DIR ${CMAKE_BINARY_DIR}/gtest-config CACHE PATH "" FORCE)
endif()

kaldorex_library(kaldorex_web web kaldorex_console kaldorex_design)

if(NOT KALDOREX_WEB_PAGE)
  return()
endif()

# kaldorex_page is the whole page: this program, the static files, and the
# service worker that lists them all.
add_executable(kaldorex_page_program src/web/main.cc)
target_link_libraries(kaldorex_page_program PRIVATE kaldorex_app kaldorex_web)
set_target_properties(kaldorex_page_program PROPERTIES OUTPUT_NAME kaldorex RUNTIME_OUTPUT_DIRECTORY
                                                       ${KALDOREX_WEB_OUTPUT})
target_link_options(
  kaldorex_page_program PRIVATE -Oz -sASYNCIFY -sASYNCIFY_STACK_SIZE=16384 -sMODULARIZE=1
  -sEXPORT_NAME=createKaldorex -sENVIRONMENT=web -sINITIAL_MEMORY=4194304
  -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=1048576 -sEXPORTED_RUNTIME_METHODS=stringToUTF8,lengthBytesUTF8,UTF8ToString
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sFILESYSTEM=0 -sINCOMING_MODULE_JS_API=device,instantiateWasm,locateFile)

# The static files of the page, its manifest and icons (the program's own,
# and its install sizes), its style sheet with the palette's colours and the
# font, next to the program.
file(GLOB web_static CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html
     ${CMAKE_SOURCE_DIR}/web/*.js ${CMAKE_SOURCE_DIR}/web/*.webmanifest
     ${CMAKE_SOURCE_DIR}/web/*.png)
list(FILTER web_static EXCLUDE REGEX "/kaldorex-worker[.]js$")
list(APPEND web_static ${CMAKE_SOURCE_DIR}/doc/kaldorex.svg)
set(web_copied "")
foreach(file ${web_static})
  get_filename_component(name ${file} NAME)
  add_custom_command(
    OUTPUT ${KALDOREX_WEB_OUTPUT}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${KALDOREX_WEB_OUTPUT}/${name}
    DEPENDS ${file})
  list(APPEND web_copied ${KALDOREX_WEB_OUTPUT}/${name})
endforeach()
set(web_style ${KALDOREX_WEB_OUTPUT}/kaldorex.css)
add_custom_command(
  OUTPUT ${web_style}
  COMMAND ${CMAKE_COMMAND} -DPALETTE=${CMAKE_SOURCE_DIR}/src/console/palette.h
          -DSTYLE=${CMAKE_SOURCE_DIR}/web/kaldorex.css -DOUT=${web_style} -P
          ${CMAKE_SOURCE_DIR}/cmake/web_palette.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/src/console/palette.h ${CMAKE_SOURCE_DIR}/web/kaldorex.css
          ${CMAKE_SOURCE_DIR}/cmake/web_palette.cmake)
set(web_font ${KALDOREX_WEB_OUTPUT}/screen-font.woff2)
add_custom_command(
  OUTPUT ${web_font}
  COMMAND sh ${CMAKE_SOURCE_DIR}/web/font/subset.sh ${web_font}
  DEPENDS ${CMAKE_SOURCE_DIR}/web/font/subset.sh)
add_custom_target(kaldorex_page_files ALL DEPENDS ${web_copied} ${web_style} ${web_font})
add_dependencies(kaldorex_page_program kaldorex_page_files)

# The service worker keeps what the page loads; the install icons are kept
# when the browser first asks for them.
set(web_kept index.html page.js kaldorex.css kaldorex.js kaldorex.wasm screen-font.woff2
             kaldorex.svg kaldorex.webmanifest)
add_custom_target(
  kaldorex_page ALL
  COMMAND ${CMAKE_COMMAND} -DDIR=${KALDOREX_WEB_OUTPUT} "-DFILES=${web_kept}"
          -DWORKER=${CMAKE_SOURCE_DIR}/web/kaldorex-worker.js
          -DOUT=${KALDOREX_WEB_OUTPUT}/kaldorex-worker.js -P ${CMAKE_SOURCE_DIR}/cmake/web_worker.cmake
  VERBATIM)
add_dependencies(kaldorex_page kaldorex_page_program)
