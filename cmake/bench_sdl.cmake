# The bare SDL2 loop that bench/sdl_ratio.sh compares the game's drawing
# with. A plain program, not a Google Benchmark: it runs for a fixed time at
# the game's frame cap and is measured from outside (CPU time, peak memory,
# time to the first frame).
if(VZ_WITH_SDL)
  add_executable(bare_sdl_loop "${CMAKE_CURRENT_LIST_DIR}/../bench/bare_sdl_loop.cpp")
  target_link_libraries(bare_sdl_loop PRIVATE vz_sdl)
  add_dependencies(bare_sdl_loop vz_art)
endif()

# The picture's movement around each slash, from a run's recorded frames
# and trace (bench/slash_feel.sh). A plain program over PNG files.
if(VZ_BUILD_BENCH)
  add_executable(frame_change "${CMAKE_CURRENT_LIST_DIR}/../bench/frame_change.cpp")
  target_link_libraries(frame_change PRIVATE PkgConfig::STB)
endif()
