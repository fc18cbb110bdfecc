#pragma once
// The constants that differ between the first and the second game, one constant record per
// game.

#include <cstdint>

namespace quillmark {

// Everything the tool needs to know about one game's data files. All counts and indexes are
// 32-bit; file names are bare names inside the game or output directory.
enum class Game { first, second };

struct GameProfile {
    Game game; // selects the opcode tables and the voice-list rules
    std::int32_t
        resourceCount; // resources in the archive; offset entry with this index ends the last one
    std::int32_t tablesCount;         // number of TABLES resources
    std::int32_t textFileCount;       // number of TEXT resources
    std::int32_t firstTablesResource; // archive index of TABLES01
    std::int32_t firstTextResource;   // archive index of TEXT01
    std::int32_t voiceCount;     // voice samples: records reserved, sample numbers kept below it
    std::int32_t sameVoiceId;    // voice number meaning "the sample of the previous voice operand"
    const char* gameFileName;    // GAMEPC or GSPTR30
    const char* archiveFileName; // SIMON.GME or SIMON2.GME
    const char* textIndexFileName;    // STRIPPED.TXT
    const char* gameTextFileName;     // GAMEPC.TXT or GSPTR30.TXT
    const char* resourceTextFileName; // SIMON.TXT or SIMON2.TXT
};

extern const GameProfile firstGameProfile;
extern const GameProfile secondGameProfile;

// The constant record of game.
const GameProfile& profileOf(Game game);

} // namespace quillmark
