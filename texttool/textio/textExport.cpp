#include "texttool/textio/textExport.h"

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "texttool/base/charMaps.h"
#include "texttool/base/fileHelpers.h"
#include "texttool/base/stringReads.h"
#include "texttool/gamedata/gameFile.h"
#include "texttool/gamedata/resourceArchive.h"

namespace quillmark {

namespace {

// One exported line: the string's bytes translated to text characters, then the line end.
void writeTranslatedLine(std::ostream& out, std::string_view gameString, const RunSettings& settings)
{
    writeTextLine(out, translated(gameString, settings.maps.gameToText), settings.lineEnd);
}

} // namespace

void exportGameTexts(const RunSettings& settings)
{
    const GameProfile& profile = *settings.profile;
    std::ifstream in;
    openRegularFileForReading(in, settings.gameFilePath);
    checkGameFileVersion(in, profile.gameFileName);

    // Created only once the version is known good, and before the strings are read: a later
    // error leaves the lines written so far.
    std::ofstream out;
    openForWriting(out, settings.outputPath(profile.gameTextFileName));

    const TextBlockCounts counts = readTextBlockCounts(in, profile.gameFileName);
    readTextBlock(in, counts, profile.gameFileName,
                  [&](std::string_view text) { writeTranslatedLine(out, text, settings); });

    checkRead(in, profile.gameFileName);
    // The last lines are still buffered, and some file systems report a failed write only at
    // the close: both must be seen before success.
    closeAfterWriting(out, profile.gameTextFileName);
}

void exportResourceTexts(const RunSettings& settings)
{
    const GameProfile& profile = *settings.profile;
    std::ifstream in;
    openRegularFileForReading(in, settings.archiveFilePath);
    const std::vector<std::uint32_t> offsets = readTextResourceOffsets(in, profile);

    std::ofstream out;
    openForWriting(out, settings.outputPath(profile.resourceTextFileName));

    // The TEXT resources follow each other, so one pass from the first start reads them all;
    // offsets[j + 1] is where resource j must end.
    in.seekg(offsets[0]);
    checkRead(in, profile.archiveFileName);
    for (std::int32_t j = 0; j < profile.textFileCount; ++j) {
        readTextResource(in, offsets[static_cast<std::size_t>(j) + 1], static_cast<unsigned>(j + 1),
                         profile.archiveFileName,
                         [&](std::string_view text) { writeTranslatedLine(out, text, settings); });
    }

    checkRead(in, profile.archiveFileName);
    closeAfterWriting(out, profile.resourceTextFileName);
}

} // namespace quillmark
