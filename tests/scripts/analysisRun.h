#pragma once
// Runs the built quillmark on a game directory written by a GameDirBuilder and collects what
// the script analysis wrote.

#include <optional>
#include <string>
#include <vector>

#include "builders/gameDirBuilder.h"
#include "tests/support/quillmarkRun.h"
#include "tests/support/testing.h"

namespace testing_support {

using namespace builders;

struct AnalysisRun {
    ProgramResult result;
    std::optional<std::string> scripts; // SCRIPTS.TXT, none when it was not written
    std::optional<std::string> wav2txt; // WAV2TXT.TXT
    std::optional<std::string> txt2wav; // TXT2WAV.TXT
};

// Texts the operands can name: game-file strings "Hello" and "World" (ids 0 and 1; 12 bytes,
// so a routine list in the tail starts at 0x20), TEXT01 "Alpha", "Beta" and TEXT02 "Gamma"
// (ids 0x8000 to 0x8002, so the last TEXT end number is 3), and no TABLES routines.
GameDirBuilder gameWithTexts(Game game);

// Writes game into a fresh temp dir ("game"), runs quillmark with args followed by -p and -d
// (an "out" directory beside it) and reads the three output files.
AnalysisRun runAnalysis(const GameDirBuilder& game, const std::vector<std::string>& args);

// The console output of a run that completed.
inline const std::string completedRunOutput = banner + "Please wait... Done.\n";
// The console output of a run that stopped with an error.
inline const std::string failedRunOutput = banner + "Please wait...";

} // namespace testing_support
