# End to end test of embed_resources building for Windows: cmake -DREPO=<repository root>
# -DWORK=<scratch folder> -DGENERATOR=<cmake generator> -P embedResourcesWindowsTest.cmake,
# with WINEPREFIX naming a prepared Wine prefix. Names and types that a resource script would
# read otherwise stop the configuration; the ICON entry takes the .ico file beside the one
# named; a resource whose file changes is compiled again by the next build.

include("${REPO}/tests/support/embedProbe.cmake")

# The probe project with the test icon as pictures/icon.tga and its .ico beside it, and a
# .tga without one.
function(writeProject dir resources)
  writeProbeProject("${dir}" "${resources}" intro/platform/win32/win32Resources.cpp)
  file(MAKE_DIRECTORY "${dir}/pictures")
  file(COPY_FILE "${REPO}/tests/platform/data/testIcon.tga" "${dir}/pictures/icon.tga")
  file(COPY_FILE "${REPO}/tests/platform/data/testIcon.ico" "${dir}/pictures/icon.ico")
  file(WRITE "${dir}/noIco.tga" "")
endfunction()

function(configure name result errors)
  execute_process(COMMAND ${CMAKE_COMMAND} -S "${WORK}/${name}" -B "${WORK}/${name}/build"
                          -G "${GENERATOR}"
                          "-DCMAKE_TOOLCHAIN_FILE=${REPO}/cmake/mingw-w64-x86_64.cmake"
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
  execute_process(COMMAND wine "${dir}/build/probe.exe" text one RESULT_VARIABLE result
                  OUTPUT_VARIABLE output)
  if(NOT result EQUAL 0 OR NOT output STREQUAL expected)
    message(FATAL_ERROR "the probe gave '${output}' (exit ${result}), not '${expected}'")
  endif()
endfunction()

expectConfigureError(digitName "RESOURCES TEXT 1ONE one.txt" "'1ONE' begins with a digit")
expectConfigureError(keywordType "RESOURCES rcdata ONE one.txt" "'rcdata' is a keyword")
expectConfigureError(noIco "RESOURCES ICON TEST_ICON noIco.tga" "noIco.ico")

set(dir "${WORK}/rebuild")
writeProject("${dir}" "RESOURCES TEXT ONE one.txt ICON TEST_ICON pictures/icon.tga")
configure(rebuild result errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the configuration failed:\n${errors}")
endif()
file(READ "${dir}/build/probe_resources/resources.rc" script)
foreach(line IN ITEMS "ONE TEXT \"${dir}/one.txt\"" "TEST_ICON ICON \"${dir}/pictures/icon.ico\"")
  string(FIND "${script}" "${line}\n" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "no line '${line}' in the resource script:\n${script}")
  endif()
endforeach()
run("${dir}" "one")
file(WRITE "${dir}/one.txt" "changed")
run("${dir}" "changed")
file(REMOVE_RECURSE "${WORK}")
