/*
 * Builds the settings of a run from choices already parsed and derives the game file paths from
 * them, leaving it to joinPath() to refuse one that is too long.
 */
#include "texttool/base/runSettings.h"

#include <utility>

#include "texttool/base/paths.h"

namespace quillmark {

std::string RunSettings::outputPath(std::string_view fileName) const
{
    return joinPath(outputDir, fileName);
}

RunSettings makeRunSettings(Game game, std::string gameDir, std::string outputDir,
                            bool crLfLineEnds, const char* language)
{
    RunSettings settings;
    settings.profile = &profileOf(game);
    settings.gameDir = std::move(gameDir);
    settings.outputDir = std::move(outputDir);
    settings.lineEnd = crLfLineEnds ? "\r\n" : "\n";
    settings.maps = buildCharMaps(language);
    // The joins read settings.gameDir because the parameter has been moved from, and they need the
    // profile set for the file names.
    settings.gameFilePath = joinPath(settings.gameDir, settings.profile->gameFileName);
    settings.archiveFilePath = joinPath(settings.gameDir, settings.profile->archiveFileName);
    return settings;
}

} // namespace quillmark
