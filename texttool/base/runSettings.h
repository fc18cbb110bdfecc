#pragma once
// The settings of one run, made once at start-up from the command line and handed to every
// reader and writer: the game, the directories, the file paths, the line end and the
// character maps. Nothing below the driver reads the command line itself.

#include <string>
#include <string_view>

#include "texttool/base/charMaps.h"
#include "texttool/base/gameProfile.h"

namespace quillmark {

struct RunSettings {
    const GameProfile* profile = &firstGameProfile;
    std::string gameDir = ".";   // slashes only
    std::string outputDir = "."; // slashes only
    std::string lineEnd = "\n";  // "\n", or "\r\n" with -w
    CharMaps maps = identityCharMaps();
    std::string gameFilePath;    // gameDir + "/" + gameFileName
    std::string archiveFilePath; // gameDir + "/" + archiveFileName

    // With CR LF line ends the import drops a line's last character when it is a "\r".
    bool crLfLineEnds() const { return lineEnd == "\r\n"; }
    // outputDir + "/" + fileName; throws when the path would be longer than 1023 characters.
    std::string outputPath(std::string_view fileName) const;
};

// Makes the settings of a run; throws "Path longer than 1023 characters: ..." when a game
// file's path would not fit.
RunSettings makeRunSettings(Game game, std::string gameDir, std::string outputDir,
                            bool crLfLineEnds, const char* language);

} // namespace quillmark
