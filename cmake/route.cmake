# The route tool, and the scripts it makes from the level solutions: every
# data/levels/solutions/map<N>.plan becomes solutions/map<N>.script beside the executables (the
# plan played by blastwick-headless), solutions/lazy<N>.script the lazy strategy on that level, and
# demo/map<N>.rpl the replay of the plan that the menu's demo plays (installed with the data).
#
# Replaying them takes a while and the game's own code decides their bytes, so they are not part of
# the plain build: editing a game source and building relinks the game without replaying a level.
# They are made (and brought up to date) by the `solutions` target, which the tests reach through
# the `solutions` fixture below and the Makefile's run, bench, fuzz, package and install through
# `make solutions`; the Windows zip depends on it.
file(GLOB route_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/route/*.cpp)
add_executable(blastwick-route ${route_sources})
# It plays the levels headless, as the runner does: no SDL (the null platform).
target_link_libraries(blastwick-route PRIVATE blastwick_game bw_kit_null)
target_compile_options(blastwick-route PRIVATE ${BW_WARNINGS})

# The tool plays the plans with the game's own code while the build runs, so it runs with a home
# folder of the build's own (build-home): whatever the game reads or writes in a player's folder,
# the build neither depends on the real one nor changes it. On Windows the per-user folder comes
# from the system's profile, not the environment: under Wine the tool runs as a scratch Windows
# user instead (tests/tools/scratch_home.sh), on Windows itself as it is.
if(WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR)
  set(bw_route ${BW_WITH_SCRATCH_HOME} ${CMAKE_CROSSCOMPILING_EMULATOR}
    $<TARGET_FILE:blastwick-route>)
elseif(WIN32)
  set(bw_route blastwick-route)
else()
  set(bw_build_home ${CMAKE_BINARY_DIR}/build-home)
  set(bw_route ${CMAKE_COMMAND} -E env HOME=${bw_build_home}
    XDG_DATA_HOME=${bw_build_home}/.local/share $<TARGET_FILE:blastwick-route>)
endif()

file(GLOB level_plans CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/levels/solutions/map*.plan)
set(solution_scripts "")
foreach(plan ${level_plans})
  get_filename_component(plan_name ${plan} NAME_WE)
  if(NOT plan_name MATCHES "^map([0-9]+)$")
    continue()
  endif()
  set(level ${CMAKE_MATCH_1})
  set(script ${CMAKE_BINARY_DIR}/solutions/${plan_name}.script)
  set(lazy_script ${CMAKE_BINARY_DIR}/solutions/lazy${level}.script)
  # The menu's demo plays the solution as the game's own replay file would hold it.
  set(demo_replay ${CMAKE_BINARY_DIR}/demo/${plan_name}.rpl)
  # The map itself is made by the levels target (ordered below); its text is what changes.
  add_custom_command(OUTPUT ${script} ${lazy_script} ${demo_replay}
    COMMAND ${bw_route} script ${plan} --data ${CMAKE_BINARY_DIR} -o ${script}
      --rpl ${demo_replay}
    COMMAND ${bw_route} lazy ${level} --data ${CMAKE_BINARY_DIR} -o ${lazy_script}
    DEPENDS blastwick-route ${plan} ${CMAKE_SOURCE_DIR}/data/levels/${plan_name}.txt
    COMMENT "Solution ${plan_name}"
    VERBATIM)
  list(APPEND solution_scripts ${script} ${lazy_script} ${demo_replay})
endforeach()

add_custom_target(solutions DEPENDS ${solution_scripts})
add_dependencies(solutions levels)

# The fixture every test that plays the solutions or the demo replays requires: ctest runs it first
# (also under -R), and it builds whatever of them is missing or older than the game's code. Like
# every test that builds in the build folder, it holds the folder's lock while it does.
add_test(NAME solutions_made COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target solutions)
set_tests_properties(solutions_made PROPERTIES FIXTURES_SETUP solutions TIMEOUT 1800
  RESOURCE_LOCK build_folder)

# The tool's own tests: its pieces (everything but main.cpp) compiled into the test with the game.
file(GLOB route_test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/route/*.cpp)
if(route_test_sources)
  set(route_pieces ${route_sources})
  list(FILTER route_pieces EXCLUDE REGEX "/main\\.cpp$")
  add_executable(test_route ${route_test_sources} ${route_pieces} ${BW_SCRATCH_HOME})
  target_include_directories(test_route PRIVATE ${CMAKE_SOURCE_DIR}/tools/route
    ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(test_route PRIVATE blastwick_game bw_kit_null GTest::gtest
    GTest::gtest_main)
  target_compile_options(test_route PRIVATE ${BW_WARNINGS})
  bw_unit_tests(test_route)
endif()
