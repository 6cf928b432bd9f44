# Art pipeline: content/art/**/*.svg -> one raster PNG per drawing -> packed
# atlas pages + atlas.json + sprites.txt under ${CMAKE_BINARY_DIR}/art.
#
# Each drawing is rasterized by its own command that depends only on that SVG,
# so touching one drawing re-rasterizes one file (and re-packs). The drawings
# are authored at their size on a 1920x1080 screen, so rsvg-convert runs
# without any scaling: the SVG's width/height become the PNG's pixel size.
#
# A sprite's name is its SVG path below content/art without ".svg"
# ("stage/panel_0_2"). content/art/page_groups.txt says which drawings may
# share a page.

find_program(VZ_RSVG_CONVERT rsvg-convert)
if(NOT VZ_RSVG_CONVERT)
  message(FATAL_ERROR
    "rsvg-convert was not found; it rasterizes content/art. "
    "Install the Debian package librsvg2-bin (scripts/setup installs it).")
endif()
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

get_filename_component(VZ_ART_REPO "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(VZ_ART_SOURCE_DIR "${VZ_ART_REPO}/content/art")
set(VZ_ART_DIR "${CMAKE_BINARY_DIR}/art")
set(VZ_ART_RASTER_DIR "${VZ_ART_DIR}/raster")

# Host tool that packs the rasters into pages.
add_executable(vz_atlaspack "${VZ_ART_REPO}/tools/atlaspack/atlaspack.cpp")
target_link_libraries(vz_atlaspack PRIVATE PkgConfig::STB nlohmann_json::nlohmann_json)

file(GLOB_RECURSE VZ_ART_SVGS CONFIGURE_DEPENDS "${VZ_ART_SOURCE_DIR}/*.svg")
list(SORT VZ_ART_SVGS)

set(VZ_ART_RASTERS "")
set(VZ_ART_LIST_CONTENT "")
foreach(svg IN LISTS VZ_ART_SVGS)
  file(RELATIVE_PATH rel "${VZ_ART_SOURCE_DIR}" "${svg}")
  string(REGEX REPLACE "\\.svg$" "" name "${rel}")
  if(name MATCHES "[ \t]")
    message(FATAL_ERROR "content/art/${rel}: a sprite name may not contain spaces or tabs")
  endif()
  set(png "${VZ_ART_RASTER_DIR}/${name}.png")
  get_filename_component(png_dir "${png}" DIRECTORY)
  add_custom_command(
    OUTPUT "${png}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${png_dir}"
    COMMAND "${VZ_RSVG_CONVERT}" --format=png --output "${png}" "${svg}"
    DEPENDS "${svg}"
    COMMENT "Rasterizing art ${name}"
    VERBATIM)
  list(APPEND VZ_ART_RASTERS "${png}")
  string(APPEND VZ_ART_LIST_CONTENT "${name}\t${png}\n")
endforeach()

# The packer reads its inputs from this list. It is only rewritten when the
# set of drawings changes, and the pack depends on it, so removing a drawing
# re-packs too (a shorter DEPENDS list alone would not).
list(LENGTH VZ_ART_RASTERS VZ_ART_COUNT)
file(CONFIGURE OUTPUT "${VZ_ART_DIR}/inputs.txt" CONTENT "${VZ_ART_LIST_CONTENT}" @ONLY)

add_custom_command(
  OUTPUT "${VZ_ART_DIR}/atlas.json" "${VZ_ART_DIR}/sprites.txt"
  COMMAND vz_atlaspack --list "${VZ_ART_DIR}/inputs.txt" --out "${VZ_ART_DIR}"
          --groups "${VZ_ART_SOURCE_DIR}/page_groups.txt" --page-size 2560
  DEPENDS vz_atlaspack "${VZ_ART_DIR}/inputs.txt" "${VZ_ART_SOURCE_DIR}/page_groups.txt" ${VZ_ART_RASTERS}
  COMMENT "Packing ${VZ_ART_COUNT} sprites into the art atlas"
  VERBATIM)
add_custom_target(vz_art ALL DEPENDS "${VZ_ART_DIR}/atlas.json" "${VZ_ART_DIR}/sprites.txt")

target_compile_definitions(vz_platform PUBLIC VZ_ART_DIR="${VZ_ART_DIR}")

# The packer's own tests run it on small fixtures.
if(TARGET vz_tests)
  target_compile_definitions(vz_tests PRIVATE VZ_ATLASPACK_EXE="$<TARGET_FILE:vz_atlaspack>")
  add_dependencies(vz_tests vz_atlaspack vz_art)
endif()
