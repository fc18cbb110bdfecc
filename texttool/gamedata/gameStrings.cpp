/*
 * Collects the strings of the game file and of the archive's TEXT resources into vectors, opening
 * each file with a stream of its own. The game file is read first, so its errors come before those
 * of the archive. A string's place in its vector settles its id, which is why strings are appended
 * strictly in file order.
 */
#include "texttool/gamedata/gameStrings.h"

#include <fstream>
#include <stdexcept>
#include <string_view>

#include "texttool/base/fileHelpers.h"
#include "texttool/base/messages.h"
#include "texttool/gamedata/gameFile.h"
#include "texttool/gamedata/resourceArchive.h"

namespace quillmark {

std::vector<std::string> readGameFileStrings(const RunSettings& settings)
{
    const GameProfile& profile = *settings.profile;
    std::ifstream in;
    openRegularFileForReading(in, settings.gameFilePath);
    const GameFileHeader header = readGameFileHeader(in, profile.gameFileName);
    std::vector<std::string> strings;
    // Each string is copied, because the view points into a buffer that the next read overwrites.
    readTextBlock(in, header.counts, profile.gameFileName,
                  [&](std::string_view text) { strings.emplace_back(text); });
    checkRead(in, profile.gameFileName);
    return strings;
}

void readResourceStrings(const RunSettings& settings, GameStrings& strings)
{
    const GameProfile& profile = *settings.profile;
    std::ifstream in;
    openRegularFileForReading(in, settings.archiveFilePath);
    const std::vector<std::uint32_t> offsets = readTextResourceOffsets(in, profile);
    // One seek is enough: readTextResource either stops exactly at the end offset, where the next
    // resource starts, or throws.
    seekReadPosition(in, offsets[0]);
    for (std::int32_t j = 0; j < profile.textFileCount; ++j) {
        const auto number = static_cast<unsigned>(j + 1);
        // Resource j ends where entry j + 1 points: for j = 0 that is TEXT01, ending at
        // offsets[1].
        readTextResource(in, offsets[static_cast<std::size_t>(j) + 1], number,
                         profile.archiveFileName, [&](std::string_view text) {
                             strings.resources.emplace_back(text);
                             // Pushed together with the string, so both vectors keep the same
                             // length and index.
                             strings.resourceNumbers.push_back(number);
                         });
    }
    checkRead(in, profile.archiveFileName);
}

GameStrings readGameStrings(const RunSettings& settings)
{
    GameStrings strings;
    strings.gameFile = readGameFileStrings(settings);
    readResourceStrings(settings, strings);
    return strings;
}

} // namespace quillmark
