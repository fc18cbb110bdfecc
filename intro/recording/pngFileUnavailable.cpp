#include "intro/recording/pngFile.h"

namespace recording {

// Builds without libpng (the Windows cross-build: Debian has no libpng for MinGW) record no
// frames; frame sequences for a release video are made with the Linux build.
bool writePngFile(const std::string& path, int, int, const std::uint8_t*, std::string& error)
{
    error = "cannot write " + path + ": this build of the intro records no frames";
    return false;
}

bool pngFilesWritable()
{
    return false;
}

} // namespace recording
