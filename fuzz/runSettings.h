#pragma once
// Sets up Quillmark's process-wide settings for one fuzz run the way the program's start-up
// does: back to the defaults, then parseOptions over a command line built from the option
// byte of the input, then the character maps and the file paths.

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/scratchGameDir.h"

namespace fuzzing {

// functions holds the function letters of the run ("-o", "-i", "-s", ...); the option bits
// (fuzzInput.h) add -2, -w, -O and -l; -p and -d name the scratch directories.
void applyRunSettings(std::uint8_t optionBits, const std::vector<std::string>& functions,
                      const ScratchGameDir& dirs);

// The bare file names of the current profile, as the program uses them.
struct ProfileFileNames {
    std::string gameFile;
    std::string archive;
    std::string textIndex;
    std::string gameTextFile;
    std::string resourceTextFile;
};
ProfileFileNames currentFileNames();

} // namespace fuzzing
