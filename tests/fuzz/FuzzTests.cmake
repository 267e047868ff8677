# CTest's side of the fuzz targets: one short entry per target of FuzzTargets.cmake
# runs it on its committed seeds. In clang's sanitised build (the asan preset) the
# targets are built with the tests from the same objects; in any other build one
# entry first builds them all with clang in build/<preset>/tests/fuzz (libFuzzer
# needs clang). A longer run of them all: tools/fuzz (README.md).
set(VONDREL_FUZZ_SECONDS 5 CACHE STRING "seconds CTest runs each fuzz target")
set(fuzz_source ${CMAKE_CURRENT_LIST_DIR})
set(fuzz_build ${CMAKE_CURRENT_BINARY_DIR}/fuzz)

if(VONDREL_FUZZ_IN_TREE)
  set(VONDREL_FUZZ_DIR ${fuzz_build})
  add_subdirectory(${fuzz_source} ${fuzz_build})
  set(fuzz_fixture "")
else()
  cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
  set(VONDREL_FUZZ_BUILD_JOBS ${cores} CACHE STRING "parallel jobs of the fuzz targets' build")
  add_test(NAME fuzz_build
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${fuzz_source} -DBUILD_DIR=${fuzz_build}
            -DGENERATOR=${CMAKE_GENERATOR} -DJOBS=${VONDREL_FUZZ_BUILD_JOBS} -DMODE=build
            -P ${fuzz_source}/RunFuzz.cmake)
  # the longest entry, and the fuzz runs wait for it: it starts first (COST)
  set_tests_properties(fuzz_build PROPERTIES TIMEOUT 900 FIXTURES_SETUP fuzz_targets COST 300)
  set(fuzz_fixture FIXTURES_REQUIRED fuzz_targets)
endif()

function(vondrel_fuzz_target name)
  add_test(NAME fuzz_${name}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${fuzz_source} -DBUILD_DIR=${fuzz_build} -DMODE=run
            -DTARGETS=${name} -DSECONDS=${VONDREL_FUZZ_SECONDS} -DFRESH=ON
            -P ${fuzz_source}/RunFuzz.cmake)
  set_tests_properties(fuzz_${name} PROPERTIES TIMEOUT 300 ${fuzz_fixture})
endfunction()

include(${fuzz_source}/FuzzTargets.cmake)
