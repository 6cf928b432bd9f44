# The web build: the same game compiled by emscripten for a phone's browser.
# scripts/web configures it inside the web toolchain's Debian root (emcmake,
# with the libraries of tools/web/build-libs.sh on CMAKE_PREFIX_PATH), after
# the desktop build has made the art, the sounds and the bundled font: the
# web build reads the content as the desktop build installs it.
#
#   VZ_WEB_CONTENT   the installed content (<prefix>/share/vorazavivo)
#   VZ_WEB_FIRST     the part of it the page downloads before the title
#                    (scripts/web picks it); the rest is fetched as scenes
#                    ask for it, from game/ beside the page
#
# This file sets what every target is compiled with; web_package.cmake links
# the page. Every library the game links is built with the same exception
# and longjmp model (native WebAssembly exceptions): an exception thrown
# through code built otherwise aborts the whole page, and the content
# loaders throw and catch on every malformed file.
set(VZ_WEB_EH -fwasm-exceptions -sSUPPORT_LONGJMP=wasm)
add_compile_options(${VZ_WEB_EH})
# std::jthread and std::stop_token are still "experimental" in this libc++.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fexperimental-library>)
add_link_options(${VZ_WEB_EH} -fexperimental-library)

# In the page the content root is /game, laid out as an install's.
set(VZ_CONTENT_DIR "/game")
set(VZ_WITH_FONTCONFIG OFF CACHE BOOL "" FORCE)
set(VZ_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(VZ_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(VZ_BUILD_FUZZ OFF CACHE BOOL "" FORCE)

set(VZ_WEB_CONTENT "" CACHE PATH "Installed content the web build packs (scripts/web sets it)")
set(VZ_WEB_FIRST "" CACHE PATH "The part of it downloaded before the title (scripts/web sets it)")
if(NOT IS_DIRECTORY "${VZ_WEB_CONTENT}/scenes" OR NOT IS_DIRECTORY "${VZ_WEB_FIRST}")
  message(FATAL_ERROR "VZ_WEB_CONTENT (\"${VZ_WEB_CONTENT}\") must name installed content and VZ_WEB_FIRST "
                      "(\"${VZ_WEB_FIRST}\") its first download: scripts/web sets both")
endif()
