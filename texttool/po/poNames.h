#pragma once
// How the PO files name the game's strings and themselves: a string id's key (msgctxt) and the
// PO file that stands beside each text file of the export.

#include <cstdint>
#include <string>

#include "texttool/base/runSettings.h"
#include "texttool/gamedata/gameStrings.h"

namespace quillmark {

// readGameStrings, and "%s holds more than 32768 strings" (gameFileName) when the keys of the
// game file's strings would run into those of the TEXT resources.
GameStrings readKeyedGameStrings(const RunSettings& settings);

// The key of a string id in the PO files: "0x" and at least four upper-case hexadecimal digits.
std::string stringIdKey(std::uint32_t id);

// The string id that key names, when key is "0x" and one to eight hexadecimal digits.
bool parseStringIdKey(const std::string& key, std::uint32_t& id);

// The PO file that stands beside a text file of the export: "GAMEPC.TXT" gives "GAMEPC.po".
std::string poFileNameOf(const char* textFileName);

} // namespace quillmark
