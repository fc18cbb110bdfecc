# Writes one resource file as a C++ byte array: cmake -DIN=<file> -DOUT=<cpp> -DSYMBOL=<name>
# -P EmbedFile.cmake. The array is a braced initializer rather than a string literal, so no
# compiler's literal-length limit applies. A zero-byte file still gets a one-byte array (C++
# has no empty arrays) and the size 0.

file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR size "${hexLength} / 2")

if(size EQUAL 0)
  set(initializer "0")
else()
  # 32 bytes a line keeps the generated file readable in an editor.
  string(REGEX REPLACE "(................................................................)" "\\1\n"
         hex "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," initializer "${hex}")
endif()

file(WRITE "${OUT}.tmp"
"// Generated from ${IN} by EmbedFile.cmake.
#include \"intro/platform/embeddedResources.h\"

namespace platform::embedded {

namespace {
const std::uint8_t bytes[] = {
${initializer}
};
} // namespace

extern const ResourceBytes ${SYMBOL};
const ResourceBytes ${SYMBOL} = {bytes, ${size}};

} // namespace platform::embedded
")
file(RENAME "${OUT}.tmp" "${OUT}")
