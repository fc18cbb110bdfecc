/*
 * Converts between numeric string ids and the hexadecimal keys of PO entries, limits the number of
 * strings in the game file, and derives PO file names.
 */
#include "texttool/po/poNames.h"

#include <stdexcept>

#include "texttool/base/messages.h"
#include "texttool/po/hexDigit.h"

namespace quillmark {

GameStrings readKeyedGameStrings(const RunSettings& settings)
{
    GameStrings strings = readGameStrings(settings);
    if (strings.gameFile.size() > firstResourceStringId) {
        throw std::runtime_error(
            formatMessage("%s holds more than 32768 strings", settings.profile->gameFileName));
    }
    return strings;
}

std::string stringIdKey(std::uint32_t id)
{
    return formatMessage("0x%04X", static_cast<unsigned>(id));
}

bool parseStringIdKey(const std::string& key, std::uint32_t& id)
{
    // Ten characters are "0x" and eight digits, which fill 32 bits exactly, so the shift below
    // loses nothing. id is written only on success.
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
    // Without a dot rfind gives npos, and substr keeps the whole name.
    return name.substr(0, dot) + ".po";
}

} // namespace quillmark
