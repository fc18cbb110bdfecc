#pragma once
// The invented sample game: a small game directory for either game, with texts in the game's
// own character code (German national letters included), empty strings and long strings.

#include "builders/gameDirBuilder.h"

namespace samplegame {

// Builds the whole sample game for game. Everything the sample holds is added here, so a
// new kind of content (items, routines, TABLES resources) is one more call in this function.
builders::GameDirBuilder buildSampleGame(builders::Game game);

// Turns German text written in UTF-8 into the game's character code: ä ö ü ß Ä Ö Ü become the
// punctuation positions the German character map shows as those letters. Other characters
// pass through byte for byte.
std::string germanGameText(const std::string& utf8);

} // namespace samplegame
