# End to end test of embed_resources: cmake -DREPO=<repository root> -DWORK=<scratch folder>
# -DCOMPILER=<c++ compiler> -DGENERATOR=<cmake generator> -P embedResourcesTest.cmake. Wrong calls stop the configuration
# with a clear message; a resource whose file changes is embedded again by the next build.

include("${REPO}/tests/support/embedProbe.cmake")

function(writeProject dir resources)
  writeProbeProject("${dir}" "${resources}" intro/platform/resources.cpp)
endfunction()

function(configure name result errors)
  execute_process(COMMAND ${CMAKE_COMMAND} -S "${WORK}/${name}" -B "${WORK}/${name}/build"
                          -G "${GENERATOR}" -DCMAKE_CXX_COMPILER=${COMPILER}
                  RESULT_VARIABLE status ERROR_VARIABLE output OUTPUT_QUIET)
  set(${result} ${status} PARENT_SCOPE)
  set(${errors} "${output}" PARENT_SCOPE)
endfunction()

function(run dir expected)
  execute_process(COMMAND ${CMAKE_COMMAND} --build "${dir}/build" RESULT_VARIABLE result
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "build failed:\n${output}")
  endif()
  execute_process(COMMAND "${dir}/build/probe" text one RESULT_VARIABLE result
                  OUTPUT_VARIABLE output)
  if(NOT result EQUAL 0 OR NOT output STREQUAL expected)
    message(FATAL_ERROR "the probe gave '${output}' (exit ${result}), not '${expected}'")
  endif()
endfunction()

expectConfigureError(notTriples "RESOURCES TEXT ONE" "RESOURCES takes triples")
expectConfigureError(badName "RESOURCES TEXT \"ONE TWO\" one.txt"
                     "'ONE TWO' is not a valid resource type or name")
expectConfigureError(twice "RESOURCES TEXT ONE one.txt text one one.txt" "text one is given twice")
expectConfigureError(missingFile "RESOURCES TEXT TWO two.txt" "TEXT TWO: there is no file")

set(dir "${WORK}/rebuild")
writeProject("${dir}" "RESOURCES TEXT ONE one.txt")
configure(rebuild result errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the configuration failed:\n${errors}")
endif()
run("${dir}" "one")
file(WRITE "${dir}/one.txt" "changed")
run("${dir}" "changed")
file(REMOVE_RECURSE "${WORK}")
