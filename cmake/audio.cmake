# The game's sounds are not checked in: each is rendered at build time by sox
# from a recipe in content/audio/recipes/, one build step per sound so that
# editing a recipe re-renders only that sound.
#
#   ${CMAKE_BINARY_DIR}/audio/<name>.<ext>   the sounds
#   ${CMAKE_BINARY_DIR}/audio/sounds.txt     their names, one a line
#
# Code finds them through VZ_AUDIO_DIR and VZ_AUDIO_EXT (".ogg" or ".wav").

find_program(VZ_SOX sox)
if(NOT VZ_SOX)
  message(FATAL_ERROR "sox is needed to render the game's sounds; scripts/setup installs it")
endif()

# Ogg Vorbis when this sox can write it, plain WAV otherwise.
set(VZ_AUDIO_FORMAT "auto" CACHE STRING "Sound file format: auto, ogg or wav")
set_property(CACHE VZ_AUDIO_FORMAT PROPERTY STRINGS auto ogg wav)
if(VZ_AUDIO_FORMAT STREQUAL "auto")
  execute_process(COMMAND ${VZ_SOX} -h OUTPUT_VARIABLE _vz_sox_help ERROR_QUIET)
  string(REGEX MATCH "AUDIO FILE FORMATS:[^\n]*" _vz_sox_formats "${_vz_sox_help}")
  if(_vz_sox_formats MATCHES " (ogg|vorbis)( |$)")
    set(VZ_AUDIO_EXT ogg)
  else()
    set(VZ_AUDIO_EXT wav)
  endif()
elseif(VZ_AUDIO_FORMAT MATCHES "^(ogg|wav)$")
  set(VZ_AUDIO_EXT ${VZ_AUDIO_FORMAT})
else()
  message(FATAL_ERROR "VZ_AUDIO_FORMAT must be auto, ogg or wav, not '${VZ_AUDIO_FORMAT}'")
endif()

set(VZ_AUDIO_DIR "${CMAKE_BINARY_DIR}/audio")
set(_vz_audio_tool "${CMAKE_SOURCE_DIR}/scripts/make-audio")

file(GLOB VZ_AUDIO_RECIPES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/audio/recipes/*.sh")
list(SORT VZ_AUDIO_RECIPES)
if(NOT VZ_AUDIO_RECIPES)
  message(FATAL_ERROR "no sound recipes in ${CMAKE_SOURCE_DIR}/content/audio/recipes")
endif()

set(_vz_audio_outputs "")
set(_vz_audio_names "")
foreach(recipe IN LISTS VZ_AUDIO_RECIPES)
  get_filename_component(name "${recipe}" NAME_WE)
  if(NOT name MATCHES "^[a-z][a-z0-9_]*$")
    message(FATAL_ERROR "${recipe}: a sound's name is lower case letters, digits and '_'")
  endif()
  set(out "${VZ_AUDIO_DIR}/${name}.${VZ_AUDIO_EXT}")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND "${_vz_audio_tool}" "${recipe}" "${out}"
    DEPENDS "${recipe}" "${_vz_audio_tool}"
    COMMENT "Rendering sound ${name}"
    VERBATIM)
  list(APPEND _vz_audio_outputs "${out}")
  string(APPEND _vz_audio_names "${name}\n")
endforeach()

# Rewritten only when the set of recipes changes.
file(CONFIGURE OUTPUT "${VZ_AUDIO_DIR}/sounds.txt" CONTENT "${_vz_audio_names}" @ONLY)

add_custom_target(vz_audio DEPENDS ${_vz_audio_outputs})
add_dependencies(vorazavivo vz_audio)
target_compile_definitions(vz_platform PUBLIC
  VZ_AUDIO_DIR="${VZ_AUDIO_DIR}" VZ_AUDIO_EXT=".${VZ_AUDIO_EXT}")
