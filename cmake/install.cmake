# Installing the game like a desktop game:
#
#   cmake --install build/release --prefix /usr/local
#
#   <prefix>/bin/vorazavivo               stripped (VZ_INSTALL_SYMBOLS below)
#   <prefix>/share/vorazavivo/          the built content the game reads
#     scenes/ templates/ anim/ GameData/
#     art/     atlas.json, atlas_<n>.png, sprites.txt
#     audio/   the rendered sounds, sounds.txt
#     fonts/   the bundled font's two faces (cmake/fonts.cmake)
#   <prefix>/share/applications/vorazavivo.desktop
#   <prefix>/share/icons/hicolor/256x256/apps/vorazavivo.png
#   <prefix>/share/icons/hicolor/scalable/apps/vorazavivo.svg
#
# The game finds share/vorazavivo from its own place (src/platform/
# content_dirs.h), through the relative way from bin to it compiled in
# here; the prefix itself is only known at install time. Drawings (SVG) and
# sound recipes stay behind: the lists art/sprites.txt and audio/sounds.txt
# tell the installed game the names and sizes they stood for. Saves never
# go to the prefix: they live in the user's data folder.
include(GNUInstallDirs)

set(VZ_INSTALL_CONTENT "${CMAKE_INSTALL_DATADIR}/vorazavivo")
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${VZ_INSTALL_CONTENT}")
  message(FATAL_ERROR "CMAKE_INSTALL_BINDIR and CMAKE_INSTALL_DATADIR must be relative to the prefix "
                      "(the installed game finds its content from its own place)")
endif()
file(RELATIVE_PATH VZ_INSTALLED_CONTENT_FROM_BIN "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${VZ_INSTALL_CONTENT}")
get_filename_component(VZ_INSTALLED_BIN_NAME "${CMAKE_INSTALL_BINDIR}" NAME)
# Only the one file that looks for the installed content needs to know.
set_property(SOURCE "${CMAKE_CURRENT_LIST_DIR}/../src/platform/content_dirs.cpp" APPEND PROPERTY COMPILE_DEFINITIONS
             VZ_INSTALLED_CONTENT="${VZ_INSTALLED_CONTENT_FROM_BIN}" VZ_INSTALLED_BIN_NAME="${VZ_INSTALLED_BIN_NAME}")

install(TARGETS vorazavivo RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

# A player's install has no use for the debugging symbols (the build's own
# binary keeps them): strip, the default, leaves them out; separate also
# writes them into bin/.debug/vorazavivo.debug, which the stripped binary
# names (GNU debuglink), so a debugger finds them beside it wherever the
# prefix goes; keep installs the binary as built.
set(VZ_INSTALL_SYMBOLS "strip" CACHE STRING "Debugging symbols of the installed game: strip, separate or keep")
set_property(CACHE VZ_INSTALL_SYMBOLS PROPERTY STRINGS strip separate keep)
if(NOT VZ_INSTALL_SYMBOLS MATCHES "^(strip|separate|keep)$")
  message(FATAL_ERROR "VZ_INSTALL_SYMBOLS: \"${VZ_INSTALL_SYMBOLS}\" is not one of strip, separate, keep")
endif()
if(NOT VZ_INSTALL_SYMBOLS STREQUAL "keep")
  foreach(vz_tool CMAKE_STRIP CMAKE_OBJCOPY)
    if(NOT ${vz_tool})
      message(FATAL_ERROR "VZ_INSTALL_SYMBOLS=${VZ_INSTALL_SYMBOLS} needs ${vz_tool} (binutils), which was not found")
    endif()
  endforeach()
  install(CODE "
    set(vz_bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    set(vz_exe \"\${vz_bin}/vorazavivo\")
    if(\"${VZ_INSTALL_SYMBOLS}\" STREQUAL \"separate\")
      file(MAKE_DIRECTORY \"\${vz_bin}/.debug\")
      message(STATUS \"Installing: \${vz_bin}/.debug/vorazavivo.debug\")
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --only-keep-debug \"$<TARGET_FILE:vorazavivo>\"
                              \"\${vz_bin}/.debug/vorazavivo.debug\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-all \"\${vz_exe}\" COMMAND_ERROR_IS_FATAL ANY)
    if(\"${VZ_INSTALL_SYMBOLS}\" STREQUAL \"separate\")
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --add-gnu-debuglink=.debug/vorazavivo.debug vorazavivo
                      WORKING_DIRECTORY \"\${vz_bin}\" COMMAND_ERROR_IS_FATAL ANY)
    endif()
  ")
endif()

set(_vz_src "${CMAKE_CURRENT_LIST_DIR}/..")
install(DIRECTORY "${_vz_src}/content/scenes" "${_vz_src}/content/templates" "${_vz_src}/content/anim"
                  "${_vz_src}/content/GameData"
        DESTINATION "${VZ_INSTALL_CONTENT}"
        # Notes for the content's authors, not read by the game.
        PATTERN "*.md" EXCLUDE)
install(DIRECTORY "${VZ_ART_DIR}/" DESTINATION "${VZ_INSTALL_CONTENT}/art"
        FILES_MATCHING PATTERN "atlas.json" PATTERN "atlas_*.png" PATTERN "sprites.txt"
        # The single drawings the pages were packed from.
        PATTERN "raster" EXCLUDE)
install(FILES ${_vz_audio_outputs} "${VZ_AUDIO_DIR}/sounds.txt" DESTINATION "${VZ_INSTALL_CONTENT}/audio")
# The content check of the installed game holds text to them.
install(FILES "${VZ_FONT_REGULAR_FILE}" "${VZ_FONT_BOLD_FILE}" DESTINATION "${VZ_INSTALL_CONTENT}/fonts")

# The icon, rasterized from dist/vorazavivo.svg (tools/art/icon_gen.py).
set(VZ_ICON_SVG "${_vz_src}/dist/vorazavivo.svg")
set(VZ_ICON_PNG "${CMAKE_BINARY_DIR}/icon/vorazavivo.png")
add_custom_command(
  OUTPUT "${VZ_ICON_PNG}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/icon"
  COMMAND "${VZ_RSVG_CONVERT}" --format=png --width=256 --height=256 --output "${VZ_ICON_PNG}" "${VZ_ICON_SVG}"
  DEPENDS "${VZ_ICON_SVG}"
  COMMENT "Rasterizing the desktop icon"
  VERBATIM)
add_custom_target(vz_icon ALL DEPENDS "${VZ_ICON_PNG}")
install(FILES "${VZ_ICON_PNG}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps")
install(FILES "${VZ_ICON_SVG}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

# The menu entry names the executable, not its path, so a moved prefix keeps
# working (the menu finds it on PATH, as it finds the icon by name).
install(FILES "${_vz_src}/dist/vorazavivo.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications"
        RENAME vorazavivo.desktop)

if(TARGET vz_tests)
  if(VZ_WITH_SDL)
    set(_vz_shot 1)
  else()
    set(_vz_shot 0)
  endif()
  add_test(NAME installed_game
           COMMAND bash "${_vz_src}/tests/install/installed_game.sh" "${CMAKE_BINARY_DIR}" "${CMAKE_COMMAND}" ${_vz_shot})
  set_tests_properties(installed_game PROPERTIES TIMEOUT 120)
endif()
