# Compiler settings shared by every target of the project.

# -Wshadow and -Wconversion hold for the whole product, its tools, tests, benchmarks and fuzz
# targets. Clang's -Wconversion also takes in -Wsign-conversion, which GCC's does not for C++:
# it is left out, so that both compilers check the same set.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-Wno-sign-conversion)
endif()
if(PROJECT_WERROR)
  add_compile_options(-Werror)
endif()

# The C library of MinGW-w64 declares M_PI and the other constants of math.h only on request.
if(WIN32)
  add_compile_definitions(_USE_MATH_DEFINES)
endif()

if(PROJECT_SANITIZE)
  # The library assertions catch out-of-range indexes into arrays inside records, which
  # AddressSanitizer cannot see.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all
                      -D_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
endif()

if(PROJECT_FUZZ)
  # Libraries get coverage instrumentation; only the fuzz targets link the fuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# project_library(NAME SOURCES...): a static library for one source folder, whose
# headers are included by path from the repository root ("texttool/driver/options.h").
function(project_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()
