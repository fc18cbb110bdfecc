# End to end test of embed_resources: cmake -DREPO=<repository root> -DWORK=<scratch folder>
# -DCOMPILER=<c++ compiler> -DGENERATOR=<cmake generator> -P embedResourcesTest.cmake. Wrong calls stop the configuration
# with a clear message; a resource whose file changes is embedded again by the next build.

function(writeProject dir resources)
  file(REMOVE_RECURSE "${dir}")
  file(MAKE_DIRECTORY "${dir}")
  file(WRITE "${dir}/one.txt" "one")
  file(WRITE "${dir}/main.cpp" [=[
#include <cstdio>
#include "intro/platform/resources.h"
int main(int argc, char** argv)
{
    platform::ResourceBytes bytes;
    if (argc != 3 || !platform::findResource(argv[1], argv[2], bytes))
        return 1;
    std::fwrite(bytes.data, 1, bytes.size, stdout);
    return 0;
}
]=])
  file(WRITE "${dir}/CMakeLists.txt" "
cmake_minimum_required(VERSION 3.25)
project(embedProbe CXX)
set(CMAKE_CXX_STANDARD 20)
include(\"${REPO}/cmake/EmbedResources.cmake\")
add_executable(probe main.cpp \"${REPO}/intro/platform/resources.cpp\")
target_include_directories(probe PRIVATE \"${REPO}\")
embed_resources(TARGET probe ${resources})
")
endfunction()

function(expectConfigureError name resources message)
  writeProject("${WORK}/${name}" "${resources}")
  execute_process(COMMAND ${CMAKE_COMMAND} -S "${WORK}/${name}" -B "${WORK}/${name}/build"
                          -G "${GENERATOR}" -DCMAKE_CXX_COMPILER=${COMPILER}
                  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  if(result EQUAL 0)
    message(FATAL_ERROR "${name}: the configuration did not fail")
  endif()
  string(FIND "${errors}" "${message}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${name}: no '${message}' in:\n${errors}")
  endif()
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
execute_process(COMMAND ${CMAKE_COMMAND} -S "${dir}" -B "${dir}/build"
                        -G "${GENERATOR}" -DCMAKE_CXX_COMPILER=${COMPILER}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the configuration failed")
endif()
run("${dir}" "one")
file(WRITE "${dir}/one.txt" "changed")
run("${dir}" "changed")
file(REMOVE_RECURSE "${WORK}")
