# Builds the profile fuzz target with clang in its own folder and runs it for a
# fixed time on a copy of the committed seed corpus.
#   cmake -DSOURCE_DIR=tests/data/fuzz -DBUILD_DIR=... -DSECONDS=25 -DGENERATOR=Ninja -P run_fuzz.cmake
foreach(var SOURCE_DIR BUILD_DIR SECONDS GENERATOR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_fuzz.cmake needs -D${var}=...")
  endif()
endforeach()

execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -G ${GENERATOR}
          -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=
  RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "configuring the fuzz target failed (clang++ and libclang-rt-14-dev installed?)")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "building the fuzz target failed")
endif()

# the run adds what it finds to a working copy, never to the committed seeds
set(corpus ${BUILD_DIR}/corpus)
file(REMOVE_RECURSE ${corpus})
file(COPY ${SOURCE_DIR}/corpus/ DESTINATION ${corpus})
execute_process(
  COMMAND ${BUILD_DIR}/profile_fuzz -max_total_time=${SECONDS} -max_len=40000
          -rss_limit_mb=1024 -malloc_limit_mb=64 -timeout=10 -print_final_stats=1
          -artifact_prefix=${BUILD_DIR}/ ${corpus}
  RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "the fuzzer found a crash, a leak or an over-allocation: "
                      "the input is in ${BUILD_DIR} (crash-*, leak-*, oom-*)")
endif()
