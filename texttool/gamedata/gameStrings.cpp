#include "texttool/gamedata/gameStrings.h"

#include <fstream>
#include <stdexcept>
#include <string_view>

#include "texttool/base/fileHelpers.h"
#include "texttool/base/messages.h"
#include "texttool/gamedata/gameFile.h"
#include "texttool/gamedata/resourceArchive.h"

namespace quillmark {

namespace {

void readGameFileStrings(const RunSettings& settings, GameStrings& strings)
{
    const GameProfile& profile = *settings.profile;
    std::ifstream in;
    openRegularFileForReading(in, settings.gameFilePath);
    const GameFileHeader header = readGameFileHeader(in, profile.gameFileName);
    if (stringsInTextBlock(header.counts.stringCount) > firstResourceStringId) {
        throw std::runtime_error(formatMessage("%s holds more than 32768 strings", profile.gameFileName));
    }
    readTextBlock(in, header.counts, profile.gameFileName,
                  [&](std::string_view text) { strings.gameFile.emplace_back(text); });
    checkRead(in, profile.gameFileName);
}

void readResourceStrings(const RunSettings& settings, GameStrings& strings)
{
    const GameProfile& profile = *settings.profile;
    std::ifstream in;
    openRegularFileForReading(in, settings.archiveFilePath);
    const std::vector<std::uint32_t> offsets = readTextResourceOffsets(in, profile);
    in.seekg(offsets[0]);
    for (std::int32_t j = 0; j < profile.textFileCount; ++j) {
        const auto number = static_cast<unsigned>(j + 1);
        readTextResource(in, offsets[static_cast<std::size_t>(j) + 1], number, profile.archiveFileName, [&](std::string_view text) {
            strings.resources.emplace_back(text);
            strings.resourceNumbers.push_back(number);
        });
    }
    checkRead(in, profile.archiveFileName);
}

} // namespace

GameStrings readGameStrings(const RunSettings& settings)
{
    GameStrings strings;
    readGameFileStrings(settings, strings);
    readResourceStrings(settings, strings);
    return strings;
}

} // namespace quillmark
