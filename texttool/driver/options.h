#pragma once
// The command line and the process-wide settings derived from it. Everything here is written
// only during start-up (parseOptions, buildCharMaps, buildFilePaths) and read everywhere
// afterwards; resetSettings gives tests a fresh start.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace quillmark {

// Capacities of the three option values in bytes, terminator included: -p and -d keep at most
// 1023 characters, -l at most 2.
inline constexpr std::size_t pathValueCapacity = 1024;
inline constexpr std::size_t languageValueCapacity = 3;

struct Options {
    bool exportTexts = false;      // -o
    bool importTexts = false;      // -i
    bool makeWav2Txt = false;      // -v
    bool makeTxt2Wav = false;      // -V
    bool decompileScripts = false; // -s
    bool crLfLineEnds = false;     // -w: lines end in "\r\n"; the import drops a line's last character
    bool writeAddresses = false;   // -O
    bool secondGame = false;       // -2
    std::string gameDir = ".";     // -p, backslashes turned into slashes
    std::string outputDir = ".";   // -d, backslashes turned into slashes
    std::string language = "en";   // -l
};

// Value letters seen in one argument, waiting for the arguments that follow it.
struct PendingLetters {
    static constexpr std::size_t capacity = 16;
    std::array<char, capacity> letters{};
    std::size_t count = 0;
};

// Appends letter unless it is already pending. Throws std::logic_error
// "queueParam: Too many parameters" when a seventeenth different letter is queued.
void queueParam(PendingLetters& pending, char letter);

// Reads the arguments after the program name into the options, stopping at the first null
// argument or at a "-" character inside a group. Sets the current profile (-2) and the line
// end (-w) as it goes. Values follow the order of the letters in their group; a value letter
// without a following argument keeps the old value.
void parseOptions(int argc, const char* const argv[]);

// Builds gameFilePath and archiveFilePath as gameDir + "/" + the current profile's names (each
// cut to 1023 characters).
void buildFilePaths();

// Writes the usage text to standard output.
void printUsage();

const Options& options();
std::string_view lineEnd();            // "\n", or "\r\n" with -w
const std::string& gameFilePath();     // empty until buildFilePaths
const std::string& archiveFilePath();  // empty until buildFilePaths

// Back to the defaults: options, first game's profile, "\n", empty paths and identity
// character maps. For tests.
void resetSettings();

} // namespace quillmark
