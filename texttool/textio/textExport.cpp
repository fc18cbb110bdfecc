#include "texttool/textio/textExport.h"

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "texttool/driver/charMaps.h"
#include "texttool/driver/fileAccess.h"
#include "texttool/driver/gameProfile.h"
#include "texttool/driver/messages.h"
#include "texttool/driver/options.h"
#include "texttool/gamedata/gameFile.h"
#include "texttool/gamedata/resourceArchive.h"

namespace quillmark {

namespace {

std::string outputPath(const char* fileName)
{
    return formatMessage("%s/%s", options().outputDir.c_str(), fileName);
}

// One exported line: the string's bytes translated to text characters, then the line end.
void writeTranslatedLine(std::ostream& out, std::string_view gameString)
{
    writeTextLine(out, translated(gameString, gameToTextMap()));
}

} // namespace

void exportGameTexts()
{
    const GameProfile& profile = currentProfile();
    std::ifstream in;
    openForReading(in, gameFilePath());
    checkGameFileVersion(in);

    // Created only once the version is known good, and before the strings are read: a later
    // error leaves the lines written so far.
    std::ofstream out;
    openForWriting(out, outputPath(profile.gameTextFileName));

    const TextBlockCounts counts = readTextBlockCounts(in);
    readTextBlock(in, counts, [&out](std::string_view text) { writeTranslatedLine(out, text); });

    checkRead(in, profile.gameFileName);
    // The last lines are still buffered; a failure to write them must be seen before success.
    out.flush();
    checkWrite(out, profile.gameTextFileName);
}

void exportResourceTexts()
{
    const GameProfile& profile = currentProfile();
    std::ifstream in;
    openForReading(in, archiveFilePath());
    const std::vector<std::uint32_t> offsets = readTextResourceOffsets(in, profile);

    std::ofstream out;
    openForWriting(out, outputPath(profile.resourceTextFileName));

    // The TEXT resources follow each other, so one pass from the first start reads them all;
    // offsets[j + 1] is where resource j must end.
    in.seekg(offsets[0]);
    for (std::int32_t j = 0; j < profile.textFileCount; ++j) {
        readTextResource(in, offsets[static_cast<std::size_t>(j) + 1], static_cast<unsigned>(j + 1),
                         [&out](std::string_view text) { writeTranslatedLine(out, text); });
    }

    checkRead(in, profile.archiveFileName);
    out.flush();
    checkWrite(out, profile.resourceTextFileName);
}

} // namespace quillmark
