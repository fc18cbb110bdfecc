#pragma once
// Running the built quillmark: in a directory of its own, or in a temporary directory laid out
// as a user would, with the game's files in game/, the text files in out/, and the program
// started with "-p game -d out".

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "builders/gameDirBuilder.h"
#include "tests/support/testing.h"

namespace testing_support {

// The first line of every run; the version is the CMake project's.
inline const std::string banner = "Quillmark " QUILLMARK_VERSION " by Orvanel\n";

// True when the tests run quillmark.exe under Wine in place of the Linux program.
inline constexpr bool quillmarkIsWindowsProgram = QUILLMARK_WINDOWS_PROGRAM != 0;

// The second line of an error that gives the system's reason: linuxReason (strerror's words)
// for the Linux program; for the Windows program, whose reasons are Windows' own words in the
// locale's language, the placeholder that runQuillmarkIn puts in their place.
inline std::string systemReason(const std::string& linuxReason)
{
    return quillmarkIsWindowsProgram ? "<the system's reason>" : linuxReason;
}

// The reason lines the tests meet most, with their line ends.
inline const std::string noSuchFile = "  " + systemReason("No such file or directory") + "\n";
// The program's own reason for an output path that is a directory.
inline const std::string outputIsADirectory = "  " + systemReason("is a directory") + "\n";

// Every regular file and symbolic link under dir, by path relative to dir, with its bytes
// (a link maps to its target's name). Directories appear with the content "<dir>".
using Snapshot = std::map<std::string, Bytes>;
Snapshot snapshot(const std::filesystem::path& dir);

// Writes game into root/game and creates root/out.
void prepareDirs(const std::filesystem::path& root, const builders::GameDirBuilder& game);

// Runs quillmark in dir with exactly args. For the Windows program, the indented second line
// of an open, read or write error becomes systemReason's placeholder, unless it names a line
// of a file.
ProgramResult runQuillmarkIn(const std::filesystem::path& dir,
                             const std::vector<std::string>& args);

// runQuillmarkIn under a file-size limit of 0 (ulimit -f 0, with SIGXFSZ ignored, as a shell
// leaves it): every write to a file fails as on a full disk, with EFBIG. Linux program only.
ProgramResult runQuillmarkUnableToWrite(const std::filesystem::path& dir,
                                        const std::vector<std::string>& args);

// Runs quillmark in root with args followed by "-p game -d out".
ProgramResult runQuillmark(const std::filesystem::path& root, std::vector<std::string> args);

// Game-text and resource-text file names of game, for building expectations.
std::string gameTextName(builders::Game game);
std::string resourceTextName(builders::Game game);

// The lines joined, each followed by lineEnd.
std::string linesOf(const std::vector<std::string>& lines, const std::string& lineEnd = "\n");

} // namespace testing_support
