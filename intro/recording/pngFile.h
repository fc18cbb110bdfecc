#pragma once
// Frames as PNG files: 8-bit RGB, rows top first, written with libpng at its fastest
// compression (frame sequences are large, and any level decodes to the same pixels).

#include <cstdint>
#include <string>

namespace recording {

// rgb: height rows of width × 3 bytes, the top row first. The file is created anew: a file
// already at path is left as it is and is an error. False with error set when the file cannot
// be written; what was written of it is removed.
bool writePngFile(const std::string& path, int width, int height, const std::uint8_t* rgb,
                  std::string& error);

// False in a build that writes no PNG files: a recording there is refused before it begins.
bool pngFilesWritable();

} // namespace recording
