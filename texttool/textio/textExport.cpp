/*
 * Writes the game's strings, translated to text characters, as the lines of two output files, one
 * for the game file and one for the archive's TEXT resources. Both exports take the same path:
 * open the source, learn its layout (counts or offsets), then let the reader hand each string to a
 * callback that translates and writes it at once. The output is committed last, so an exception on
 * the way leaves it uncommitted.
 */
#include "texttool/textio/textExport.h"

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "texttool/base/charMaps.h"
#include "texttool/base/fileHelpers.h"
#include "texttool/base/outputFile.h"
#include "texttool/base/stringReads.h"
#include "texttool/gamedata/gameFile.h"
#include "texttool/gamedata/resourceArchive.h"

namespace quillmark {

namespace {

// One exported line: the string's bytes translated to text characters, then the line end.
void writeTranslatedLine(std::ostream& out, std::string_view gameString,
                         const RunSettings& settings)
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

    OutputFile out(settings.outputPath(profile.gameTextFileName), profile.gameTextFileName);
    const TextBlockCounts counts = readTextBlockCounts(in, profile.gameFileName);
    readTextBlock(in, counts, profile.gameFileName, [&](std::string_view text) {
        writeTranslatedLine(out.stream(), text, settings);
    });

    // Has to come before the commit: what it throws keeps an output cut short by a bad read from
    // being committed.
    checkRead(in, profile.gameFileName);
    out.commit();
}

void exportResourceTexts(const RunSettings& settings)
{
    const GameProfile& profile = *settings.profile;
    std::ifstream in;
    openRegularFileForReading(in, settings.archiveFilePath);
    const std::vector<std::uint32_t> offsets = readTextResourceOffsets(in, profile);

    OutputFile out(settings.outputPath(profile.resourceTextFileName), profile.resourceTextFileName);

    // The TEXT resources follow each other, so one pass from the first start reads them all;
    // offsets[j + 1] is where resource j must end.
    seekReadPosition(in, offsets[0]);
    checkRead(in, profile.archiveFileName);
    // Needs textFileCount + 1 offsets: with 3 resources, offsets[0] is the start and offsets[1] to
    // offsets[3] are the ends. The resource number handed on counts from 1.
    for (std::int32_t j = 0; j < profile.textFileCount; ++j) {
        readTextResource(in, offsets[static_cast<std::size_t>(j) + 1], static_cast<unsigned>(j + 1),
                         profile.archiveFileName, [&](std::string_view text) {
                             writeTranslatedLine(out.stream(), text, settings);
                         });
    }

    checkRead(in, profile.archiveFileName);
    out.commit();
}

} // namespace quillmark
