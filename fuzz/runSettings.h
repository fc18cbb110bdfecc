#pragma once
// Makes Quillmark's settings for one fuzz run the way the program's start-up does: the
// options back to the defaults, then parseOptions over a command line built from the option
// byte of the input, then the run settings made from them.

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/scratchGameDir.h"
#include "texttool/base/runSettings.h"

namespace fuzzing {

// functions holds the function letters of the run ("-o", "-i", "-s", ...); the option bits
// (fuzzInput.h) add -2, -w, -O and -l; -p and -d name the scratch directories.
quillmark::RunSettings applyRunSettings(std::uint8_t optionBits,
                                        const std::vector<std::string>& functions,
                                        const ScratchGameDir& dirs);

// The bare file names of the settings' profile, as the program uses them.
struct ProfileFileNames {
    std::string gameFile;
    std::string archive;
    std::string textIndex;
    std::string gameTextFile;
    std::string resourceTextFile;
};
ProfileFileNames fileNamesOf(const quillmark::RunSettings& settings);

} // namespace fuzzing
