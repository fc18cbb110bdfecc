#pragma once
// Every string of a game, read whole: the game file's text block and the strings of the TEXT
// resources, untranslated (game character code), for the imports to check a file against the
// strings it replaces and for the PO files' string ids.

#include <cstdint>
#include <string>
#include <vector>

#include "texttool/base/runSettings.h"

namespace quillmark {

// String ids below this name game-file strings; from it up they count through the strings of
// the TEXT resources in file order.
inline constexpr std::uint32_t firstResourceStringId = 0x8000;

struct GameStrings {
    std::vector<std::string> gameFile;     // string n has id n
    std::vector<std::string> resources;    // string n has id 0x8000 + n
    std::vector<unsigned> resourceNumbers; // the TEXT resource (from 1) of each resource string
};

// Reads both files as the text export does, with its checks and messages ("Can't open %s",
// "Wrong version of %s", "Read error in %s", "Bad text block in %s", "Bad TEXT%.2u file").
GameStrings readGameStrings(const RunSettings& settings);

// One file alone: the strings of the game file's text block, or those of the TEXT resources
// (with their resource numbers) added to strings.
std::vector<std::string> readGameFileStrings(const RunSettings& settings);
void readResourceStrings(const RunSettings& settings, GameStrings& strings);

} // namespace quillmark
