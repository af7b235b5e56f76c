# What the package checks share.

cmake_minimum_required(VERSION 3.25)

function(require_package package)
  if(NOT EXISTS "${package}")
    message(FATAL_ERROR "${package} is missing: ./dev package makes it, as ./dev test does first")
  endif()
endfunction()

# Runs a command, or a pipeline of them joined by COMMAND, and fails unless each one succeeds;
# leaves the standard output of the last in ${output}.
macro(run)
  execute_process(COMMAND ${ARGN}
    RESULTS_VARIABLE run_results
    OUTPUT_VARIABLE output
    ERROR_VARIABLE run_errors
  )
  foreach(run_result IN LISTS run_results)
    if(NOT run_result STREQUAL "0")
      string(REPLACE ";" " " run_command "${ARGN}")
      message(FATAL_ERROR "${run_command} failed (${run_results}):\n${output}${run_errors}")
    endif()
  endforeach()
endmacro()

# The lines of ${output}, as a list.
macro(output_lines variable)
  string(REGEX REPLACE "\n$" "" ${variable} "${output}")
  string(REPLACE "\n" ";" ${variable} "${${variable}}")
endmacro()
