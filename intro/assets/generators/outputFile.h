#pragma once
// What every generator's main shares: the command line "OUTDIR [FONTFILE]" and writing the
// finished files. Failures are printed on standard error with the program's name.

#include <cstdint>
#include <string>
#include <vector>

#include "intro/assets/generators/picture.h"
#include "intro/assets/generators/tgaWriter.h"

namespace assets {

struct GeneratorArgs {
    std::string outDir;
    std::string fontFile; // empty unless the generator takes one
};

// False (after printing the usage) unless argv holds OUTDIR, and FONTFILE exactly when
// wantsFont is true.
bool parseGeneratorArgs(int argc, char** argv, bool wantsFont, GeneratorArgs& args);

// Writes bytes to outDir/name; false after printing the reason.
bool writeOutputFile(const std::string& program, const std::string& outDir, const std::string& name,
                     const std::vector<std::uint8_t>& bytes);

// Writes picture as the TGA file outDir/name; false after printing the reason.
bool writeTgaFile(const std::string& program, const std::string& outDir, const std::string& name,
                  const Picture& picture, RowOrder order);

} // namespace assets
