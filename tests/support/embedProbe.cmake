# The parts of the embed_resources end-to-end scripts that build a small probe project. The
# including script defines writeProject(dir resources), which writes the project to dir, and
# configure(name result errors), which configures ${WORK}/<name> into its build folder.

# A fresh project in dir: one.txt, and a probe built from the platform's resource source
# that prints the resource named on its command line.
function(writeProbeProject dir resources resourceSource)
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
add_executable(probe main.cpp \"${REPO}/${resourceSource}\")
target_include_directories(probe PRIVATE \"${REPO}\")
embed_resources(TARGET probe ${resources})
")
endfunction()

function(expectConfigureError name resources message)
  writeProject("${WORK}/${name}" "${resources}")
  configure(${name} result errors)
  if(result EQUAL 0)
    message(FATAL_ERROR "${name}: the configuration did not fail")
  endif()
  string(FIND "${errors}" "${message}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${name}: no '${message}' in:\n${errors}")
  endif()
endfunction()
