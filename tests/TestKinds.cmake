# Read by ctest once the GoogleTest tests are discovered: each test is labelled with its folder and its kind.
#   unit    headless and fast: every other test
#   window  the window backend's tests (tests/sdl): SDL, drawing in a window or off-screen
#   slow    the suites in GEARWORK_SLOW_SUITES: whole games in other processes, processes killed on purpose,
#           many plays of the bot; seconds a test
# ctest -L unit runs the quick ones, ctest -LE slow all but the slow ones. (The discovery itself can give
# a test only one label.)
foreach(program IN LISTS GEARWORK_TEST_PROGRAMS)
  foreach(test IN LISTS ${program}_tests_TESTS)
    # "Prefix/Suite.Case/3" and "Suite.Case" both name the suite before the first dot.
    string(REGEX REPLACE "^([^/.]*/)?([^/.]*)\\..*$" "\\2" suite "${test}")
    list(FIND GEARWORK_SLOW_SUITES "${suite}" slow)
    set(labels ${program})
    if(program STREQUAL "sdl")
      list(APPEND labels window)
    endif()
    if(slow GREATER -1)
      list(APPEND labels slow)
    elseif(NOT program STREQUAL "sdl")
      list(APPEND labels unit)
    endif()
    set_tests_properties("${test}" PROPERTIES LABELS "${labels}")
  endforeach()
endforeach()
