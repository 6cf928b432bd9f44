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
set_property(TARGET vorazavivo APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/page.js")
