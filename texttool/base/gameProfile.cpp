/*
 * Keeps one constant record for each game and selects between them by reference, so a caller may
 * hold the address for the whole run.
 */
#include "texttool/base/gameProfile.h"

namespace quillmark {

// TEXT fills indexes 365 to 393 and TABLES 394 to 423, ending at resourceCount; sameVoiceId lies
// above voiceCount, so it cannot be a sample number.
const GameProfile firstGameProfile = {
    .game = Game::first,
    .resourceCount = 424,
    .tablesCount = 30,
    .textFileCount = 29,
    .firstTablesResource = 394,
    .firstTextResource = 365,
    .voiceCount = 4200,
    .sameVoiceId = 9999,
    .gameFileName = "GAMEPC",
    .archiveFileName = "SIMON.GME",
    .textIndexFileName = "STRIPPED.TXT",
    .gameTextFileName = "GAMEPC.TXT",
    .resourceTextFileName = "SIMON.TXT",
};

const GameProfile secondGameProfile = {
    .game = Game::second,
    .resourceCount = 529,
    .tablesCount = 20,
    .textFileCount = 20,
    .firstTablesResource = 395,
    .firstTextResource = 375,
    .voiceCount = 12500,
    .sameVoiceId = 65535,
    .gameFileName = "GSPTR30",
    .archiveFileName = "SIMON2.GME",
    .textIndexFileName = "STRIPPED.TXT",
    .gameTextFileName = "GSPTR30.TXT",
    .resourceTextFileName = "SIMON2.TXT",
};

const GameProfile& profileOf(Game game)
{
    return game == Game::second ? secondGameProfile : firstGameProfile;
}

} // namespace quillmark
