# Links the web build's page: vorazavivo.js, vorazavivo.wasm and the first
# download vorazavivo.data (VZ_WEB_FIRST, mounted at /game). scripts/web puts
# them beside web/index.html, the service worker, the manifest and the rest
# of the content.
if(EXISTS "${VZ_WEB_CONTENT}/audio/sounds.txt")
  file(GLOB _vz_ogg "${VZ_WEB_CONTENT}/audio/*.ogg")
  if(_vz_ogg)
    target_compile_definitions(vz_platform PUBLIC VZ_AUDIO_EXT=".ogg")
  else()
    target_compile_definitions(vz_platform PUBLIC VZ_AUDIO_EXT=".wav")
  endif()
endif()

# The bundled font's faces, as the desktop build named them (cmake/fonts.cmake).
file(GLOB _vz_faces RELATIVE "${VZ_WEB_CONTENT}/fonts" "${VZ_WEB_CONTENT}/fonts/*-Regular.subset.otf")
if(NOT _vz_faces)
  message(FATAL_ERROR "${VZ_WEB_CONTENT}/fonts holds no bundled font face")
endif()
string(REPLACE "-Regular." "-Bold." _vz_bold "${_vz_faces}")
set_property(SOURCE "${CMAKE_SOURCE_DIR}/src/platform/content_dirs.cpp" APPEND PROPERTY COMPILE_DEFINITIONS
             VZ_FONT_DIR="/game/fonts" VZ_FONT_REGULAR_NAME="${_vz_faces}" VZ_FONT_BOLD_NAME="${_vz_bold}")

# Static libraries that the libraries' pkg-config files name only as
# private, after the libraries that need them.
foreach(_vz_lib freetype png16 z)
  find_library(VZ_WEB_LIB_${_vz_lib} ${_vz_lib} REQUIRED)
  target_link_libraries(vz_sdl PUBLIC "${VZ_WEB_LIB_${_vz_lib}}")
endforeach()

target_link_options(vorazavivo PRIVATE
  "--pre-js=${CMAKE_SOURCE_DIR}/web/page.js"
  "--preload-file=${VZ_WEB_FIRST}@/game"
  -lidbfs.js
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sMAXIMUM_MEMORY=1GB
  -sSTACK_SIZE=2MB
  -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,addRunDependency,removeRunDependency
  -sEXPORTED_FUNCTIONS=_main)
# scripts/web rewrites the stamp whenever the first download's files change.
set_property(TARGET vorazavivo APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/page.js" "${VZ_WEB_FIRST}.stamp")
