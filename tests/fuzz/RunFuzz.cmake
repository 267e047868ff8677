# Builds the fuzz targets with clang in a folder of their own, or runs some of them
# for a fixed time on a working copy of their committed seed corpus.
#   cmake -DSOURCE_DIR=tests/fuzz -DBUILD_DIR=build/fuzz -DGENERATOR=Ninja -DMODE=build -P RunFuzz.cmake
#   cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DMODE=run [-DTARGETS=png;script] [-DSECONDS=5]
#         [-DWORKERS=4] [-DFRESH=ON] -P RunFuzz.cmake
# One worker stops at the first finding. More workers run libFuzzer's fork mode,
# which goes on past findings until the time is up. FRESH starts from the seeds
# alone; otherwise what earlier runs found stays in the working corpus. Every
# finding is left as BUILD_DIR/NAME/crash-* (leak-*, oom-*, timeout-*) and fails the run.
foreach(var SOURCE_DIR BUILD_DIR MODE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunFuzz.cmake needs -D${var}=...")
  endif()
endforeach()
get_filename_component(SOURCE_DIR ${SOURCE_DIR} ABSOLUTE)
get_filename_component(BUILD_DIR ${BUILD_DIR} ABSOLUTE)

if(MODE STREQUAL "build")
  if(NOT DEFINED GENERATOR)
    set(GENERATOR Ninja)
  endif()
  # the whole project with clang, unoptimised: CTest builds it on every clean run
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/../.. -B ${BUILD_DIR} -G ${GENERATOR}
            -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=
            -DVONDREL_FUZZ=ON
    RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "configuring the fuzz targets failed (clang++ and libclang-rt-14-dev installed?)")
  endif()
  set(jobs)
  if(DEFINED JOBS)
    set(jobs -j ${JOBS})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target vondrel_fuzz ${jobs}
                  RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "building the fuzz targets failed")
  endif()
  return()
endif()

if(NOT DEFINED SECONDS)
  set(SECONDS 10)
endif()
if(NOT DEFINED WORKERS)
  set(WORKERS 1)
endif()
if(NOT DEFINED TARGETS)
  file(READ ${BUILD_DIR}/targets.txt TARGETS)
endif()

set(failed)
foreach(name ${TARGETS})
  set(work ${BUILD_DIR}/${name})
  set(corpus ${work}/corpus)
  if(FRESH)
    file(REMOVE_RECURSE ${corpus})
  endif()
  file(MAKE_DIRECTORY ${corpus})
  file(GLOB old ${work}/crash-* ${work}/leak-* ${work}/oom-* ${work}/timeout-*)
  if(old)
    file(REMOVE ${old})
  endif()
  # the run adds what it finds to the working copy, never to the committed seeds
  file(COPY ${SOURCE_DIR}/${name}/corpus/ DESTINATION ${corpus})
  file(READ ${BUILD_DIR}/${name}.args args)
  set(parallel)
  if(WORKERS GREATER 1)
    set(parallel -fork=${WORKERS} -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1)
  endif()
  message(STATUS "fuzzing ${name} for ${SECONDS} s on ${WORKERS} worker(s)")
  execute_process(
    COMMAND ${BUILD_DIR}/${name}_fuzz ${args} ${parallel} -max_total_time=${SECONDS}
            -rss_limit_mb=2048 -timeout=10 -print_final_stats=1
            -artifact_prefix=${work}/ ${corpus}
    WORKING_DIRECTORY ${work}
    RESULT_VARIABLE rc)
  file(GLOB found ${work}/crash-* ${work}/leak-* ${work}/oom-* ${work}/timeout-*)
  if(rc OR found)
    list(APPEND failed ${name})
    message(WARNING "fuzz target ${name} found a fault (${rc}): ${found}")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "the fuzzers found faults in: ${failed} (inputs in ${BUILD_DIR}/NAME)")
endif()
