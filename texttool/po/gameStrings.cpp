/*
 * Reads a game's strings out of its two data files and supplies the naming shared by the PO code.
 * Strings of the game file are gathered first, then those of the archive's TEXT resources in
 * resource order, so a string's position in its list gives its id. The key functions turn such an
 * id into msgctxt text and back.
 */
#include "texttool/po/gameStrings.h"

#include <fstream>
#include <stdexcept>
#include <string_view>

#include "texttool/base/fileHelpers.h"
#include "texttool/base/messages.h"
#include "texttool/gamedata/gameFile.h"
#include "texttool/gamedata/resourceArchive.h"
#include "texttool/po/hexDigit.h"

namespace quillmark {

namespace {

void readGameFileStrings(const RunSettings& settings, GameStrings& strings)
{
    const GameProfile& profile = *settings.profile;
    std::ifstream in;
    openRegularFileForReading(in, settings.gameFilePath);
    const GameFileHeader header = readGameFileHeader(in, profile.gameFileName);
    // Ids from firstResourceStringId up belong to the TEXT resources, so a longer text block would
    // give two strings the same id. Exactly 32768 strings still fit, as ids 0 to 0x7FFF.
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
    // One seek is enough: each call below reads on from where the last one stopped, up to the
    // offset it is given, which is the start of the next resource.
    seekReadPosition(in, offsets[0]);
    for (std::int32_t j = 0; j < profile.textFileCount; ++j) {
        const auto number = static_cast<unsigned>(j + 1);
        readTextResource(in, offsets[static_cast<std::size_t>(j) + 1], number, profile.archiveFileName, [&](std::string_view text) {
            strings.resources.emplace_back(text);
            // Kept in step with resources: entry n is the resource that string n came from.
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

std::string stringIdKey(std::uint32_t id)
{
    return formatMessage("0x%04X", static_cast<unsigned>(id));
}

bool parseStringIdKey(const std::string& key, std::uint32_t& id)
{
    // "0x" and one to eight digits, so the value cannot overflow 32 bits. id is written only on
    // success.
    if (key.size() < 3 || key.size() > 10 || key[0] != '0' || (key[1] != 'x' && key[1] != 'X')) {
        return false;
    }
    std::uint32_t value = 0;
    for (std::size_t i = 2; i < key.size(); ++i) {
        const int digit = hexDigitValue(key[i]);
        if (digit < 0) {
            return false;
        }
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    id = value;
    return true;
}

std::string poFileNameOf(const char* textFileName)
{
    std::string name(textFileName);
    const std::size_t dot = name.rfind('.');
    // Only the last extension is replaced; without a dot, rfind gives npos and substr keeps the
    // whole name.
    return name.substr(0, dot) + ".po";
}

} // namespace quillmark
