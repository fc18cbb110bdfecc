#pragma once
// The command line. The options are written only during start-up (parseOptions) and read by the
// run sequence, which turns them into the RunSettings that every layer below gets;
// resetOptions gives tests a fresh start.

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

#include "texttool/base/runSettings.h"

namespace quillmark {

// Capacities of the option values in bytes, terminator included: -p and -d keep at most 1023
// characters, -l at most 2, -c at most 15.
inline constexpr std::size_t pathValueCapacity = 1024;
inline constexpr std::size_t languageValueCapacity = 3;
inline constexpr std::size_t codePageValueCapacity = 16;

struct Options {
    bool exportTexts = false;      // -o
    bool importTexts = false;      // -i
    bool makeWav2Txt = false;      // -v
    bool makeTxt2Wav = false;      // -V
    bool decompileScripts = false; // -s
    bool crLfLineEnds = false; // -w: lines end in "\r\n"; the import drops a line's last character
    bool writeAddresses = false; // -O
    bool secondGame = false;     // -2
    bool poFiles = false;        // -P: -o and -i use the PO files in place of the text files
    bool checkOnly = false;    // -n: with -i, check the files as the import would and write nothing
    std::string gameDir = "."; // -p, backslashes turned into slashes
    std::string outputDir = ".";         // -d, backslashes turned into slashes
    std::string language = "en";         // -l
    std::optional<std::string> codePage; // -c: the PO files' code page; nothing when not given
};

// A command line that would not run what it says: an unknown option letter, a long option or
// a word that is no option's value. The run sequence prints the usage after it.
class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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
// argument, at "--" or at a "-" character inside a group. Values follow the order of the
// letters in their group; a value letter without a following argument keeps the old value.
// Throws CommandLineError, before anything is run, for an unknown option letter ("Unknown
// option letter %c in %s"), a long option ("Unknown option %s: options are single letters")
// and an argument that is neither an option nor a value ("Unexpected word %s: only -p, -d, -l
// and -c take a value"), since a mistyped option must never turn into another run.
void parseOptions(int argc, const char* const argv[]);

const Options& options();

// Back to the defaults. For tests.
void resetOptions();

// The settings of a run with these options: the game of -2, the directories of -p and -d, the
// line end of -w, the maps of -l and the two game file paths. Throws when a path would be
// longer than 1023 characters, when -p or -d is empty ("-%c needs a directory, not an empty
// path") and when -l is none of the six codes ("Unknown language %s: use en, de, es, fr, it
// or pt").
RunSettings runSettingsFrom(const Options& given);

} // namespace quillmark
