# Runs one fuzz target briefly for ctest:
#   cmake -DTARGET=exe -DSEEDS="dir;dir" -DWORK=dir -DSECONDS=n -P run_target.cmake
# The seeds are copied into WORK/corpus, which the run may grow; a crash,
# leak, timeout or sanitizer report leaves its input in WORK/artifacts and
# fails the test.
foreach(var TARGET SEEDS WORK SECONDS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_target.cmake needs -D${var}=")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/artifacts)
foreach(dir IN LISTS SEEDS)
  file(GLOB seeds ${dir}/*)
  if(seeds)
    file(COPY ${seeds} DESTINATION ${WORK}/corpus)
  endif()
endforeach()

# Without the entropic schedule: in a run of seconds its bookkeeping of
# feature frequencies (until their counters saturate at 65 535 executions)
# takes a quarter of the time and has no time to pay off (docs/fuzzing.md).
execute_process(
  COMMAND ${TARGET} -max_total_time=${SECONDS} -entropic=0 -rss_limit_mb=2048 -timeout=10 -print_final_stats=1
          -artifact_prefix=${WORK}/artifacts/ ${WORK}/corpus
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TARGET} failed (${result}); the input is in ${WORK}/artifacts")
endif()
