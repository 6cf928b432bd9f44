# The bundled font: the face the desktop draws with (Noto Sans CJK JP, found
# there through fontconfig), cut down to the characters the game can show,
# for builds that have no fontconfig and no system fonts (the web build) and
# for the content check, which refuses text the cut face cannot draw.
#
#   ${VZ_FONT_DIR}/charset.txt                          the characters (tools/font/charset.py)
#   ${VZ_FONT_DIR}/NotoSansCJKjp-Regular.subset.otf     VZ_FONT_REGULAR_FILE
#   ${VZ_FONT_DIR}/NotoSansCJKjp-Bold.subset.otf        VZ_FONT_BOLD_FILE
#
# made by the target vz_fonts from the collections of the Debian package
# fonts-noto-cjk with pyftsubset (Debian's fonttools). The characters are
# printable ASCII plus every other character of the content's texts and of
# the code's string literals. The list is rewritten only when it changes,
# and the faces are cut again only then (or when a collection or a tool
# changes): editing a source file costs one quick scan.

find_program(VZ_PYFTSUBSET pyftsubset)
if(NOT VZ_PYFTSUBSET)
  message(FATAL_ERROR "pyftsubset was not found; it cuts the bundled font. "
                      "Install the Debian package fonttools (scripts/setup installs it).")
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(VZ_FONT_COLLECTION_REGULAR "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
    CACHE FILEPATH "Noto Sans CJK collection the bundled regular face is cut from")
set(VZ_FONT_COLLECTION_BOLD "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
    CACHE FILEPATH "Noto Sans CJK collection the bundled bold face is cut from")
foreach(vz_ttc "${VZ_FONT_COLLECTION_REGULAR}" "${VZ_FONT_COLLECTION_BOLD}")
  if(NOT EXISTS "${vz_ttc}")
    message(FATAL_ERROR "${vz_ttc}: no such font collection. Install the Debian package fonts-noto-cjk "
                        "(scripts/setup installs it), or point VZ_FONT_COLLECTION_REGULAR/_BOLD at it.")
  endif()
endforeach()
# The family fontconfig gives the desktop: the first of DefaultCjkFamilies()
# (src/platform/sdl/font.cpp). Its face also carries every Hangul syllable.
set(VZ_FONT_FAMILY "Noto Sans CJK JP")

get_filename_component(_vz_font_repo "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(_vz_font_tools "${_vz_font_repo}/tools/font")
set(VZ_FONT_DIR "${CMAKE_BINARY_DIR}/fonts")
set(VZ_FONT_REGULAR_NAME "NotoSansCJKjp-Regular.subset.otf")
set(VZ_FONT_BOLD_NAME "NotoSansCJKjp-Bold.subset.otf")
set(VZ_FONT_REGULAR_FILE "${VZ_FONT_DIR}/${VZ_FONT_REGULAR_NAME}")
set(VZ_FONT_BOLD_FILE "${VZ_FONT_DIR}/${VZ_FONT_BOLD_NAME}")
set(VZ_FONT_CHARSET "${VZ_FONT_DIR}/charset.txt")

# What charset.py reads: keep these globs and its folders and extensions alike.
set(_vz_c "${_vz_font_repo}/content")
set(_vz_s "${_vz_font_repo}/src")
file(GLOB_RECURSE _vz_font_inputs CONFIGURE_DEPENDS
  "${_vz_c}/scenes/*.json" "${_vz_c}/templates/*.json" "${_vz_c}/anim/*.json"
  "${_vz_c}/GameData/*.csv" "${_vz_c}/GameData/*.tsv" "${_vz_c}/GameData/*.txt"
  "${_vz_s}/*.cpp" "${_vz_s}/*.h" "${_vz_s}/*.hpp" "${_vz_s}/*.cc" "${_vz_s}/*.in")
list(SORT _vz_font_inputs)
# Rewritten only when the set of files changes, so a file removed (which a
# shorter DEPENDS list alone would not notice) lists the characters again.
list(JOIN _vz_font_inputs "\n" _vz_font_input_list)
file(CONFIGURE OUTPUT "${VZ_FONT_DIR}/inputs.txt" CONTENT "${_vz_font_input_list}\n" @ONLY)

# The stamp is the step's real output; the list is a by-product that the
# tool leaves untouched when it comes out the same, which Ninja notices
# (restat) and so does not cut the faces again.
add_custom_command(
  OUTPUT "${VZ_FONT_DIR}/charset.stamp"
  BYPRODUCTS "${VZ_FONT_CHARSET}"
  COMMAND Python3::Interpreter "${_vz_font_tools}/charset.py" --content "${_vz_c}" --src "${_vz_s}"
          --out "${VZ_FONT_CHARSET}"
  COMMAND "${CMAKE_COMMAND}" -E touch "${VZ_FONT_DIR}/charset.stamp"
  DEPENDS "${_vz_font_tools}/charset.py" "${VZ_FONT_DIR}/inputs.txt" ${_vz_font_inputs}
  COMMENT "Listing the characters the game can show"
  VERBATIM)

foreach(vz_style Regular Bold)
  string(TOUPPER "${vz_style}" vz_up)
  add_custom_command(
    OUTPUT "${VZ_FONT_${vz_up}_FILE}"
    COMMAND Python3::Interpreter "${_vz_font_tools}/subset.py" --pyftsubset "${VZ_PYFTSUBSET}"
            --collection "${VZ_FONT_COLLECTION_${vz_up}}" --family "${VZ_FONT_FAMILY}" --style ${vz_style}
            --unicodes "${VZ_FONT_CHARSET}" --out "${VZ_FONT_${vz_up}_FILE}"
    DEPENDS "${VZ_FONT_CHARSET}" "${_vz_font_tools}/subset.py"
            "${VZ_FONT_COLLECTION_${vz_up}}"
    COMMENT "Cutting ${VZ_FONT_FAMILY} ${vz_style} down to the game's characters"
    VERBATIM)
endforeach()
add_custom_target(vz_fonts ALL DEPENDS "${VZ_FONT_DIR}/charset.stamp" "${VZ_FONT_REGULAR_FILE}" "${VZ_FONT_BOLD_FILE}")
add_dependencies(vorazavivo vz_fonts)

# Only the file that finds the fonts needs their place and names.
set_property(SOURCE "${_vz_s}/platform/content_dirs.cpp" APPEND PROPERTY COMPILE_DEFINITIONS
             VZ_FONT_DIR="${VZ_FONT_DIR}" VZ_FONT_REGULAR_NAME="${VZ_FONT_REGULAR_NAME}"
             VZ_FONT_BOLD_NAME="${VZ_FONT_BOLD_NAME}")

if(TARGET vz_tests)
  # The cut faces are compared with the collections they come from.
  set_property(SOURCE "${_vz_font_repo}/tests/platform/font_subset_test.cpp" APPEND PROPERTY COMPILE_DEFINITIONS
               VZ_FONT_COLLECTION_REGULAR="${VZ_FONT_COLLECTION_REGULAR}"
               VZ_FONT_COLLECTION_BOLD="${VZ_FONT_COLLECTION_BOLD}" VZ_FONT_CHARSET="${VZ_FONT_CHARSET}")
  add_test(NAME font_charset COMMAND "${Python3_EXECUTABLE}" "${_vz_font_tools}/charset_test.py")
endif()
