#pragma once
// The constants that differ between the first and the second game, one constant record per
// game, and the process-wide choice of the current one.

#include <cstdint>

namespace quillmark {

// Everything the tool needs to know about one game's data files. All counts and indexes are
// 32-bit; file names are bare names inside the game or output directory.
struct GameProfile {
    std::int32_t gameIndex;           // 0 first game, 1 second game (selects the opcode tables)
    std::int32_t resourceCount;       // resources in the archive; offset entry with this index ends the last one
    std::int32_t tablesCount;         // number of TABLES resources
    std::int32_t textFileCount;       // number of TEXT resources
    std::int32_t firstTablesResource; // archive index of TABLES01
    std::int32_t firstTextResource;   // archive index of TEXT01
    std::int32_t voiceCount;          // voice samples: records reserved, sample numbers kept below it
    std::int32_t sameVoiceId;         // voice number meaning "the sample of the previous voice operand"
    const char* gameFileName;         // GAMEPC or GSPTR30
    const char* archiveFileName;      // SIMON.GME or SIMON2.GME
    const char* textIndexFileName;    // STRIPPED.TXT
    const char* gameTextFileName;     // GAMEPC.TXT or GSPTR30.TXT
    const char* resourceTextFileName; // SIMON.TXT or SIMON2.TXT
};

extern const GameProfile firstGameProfile;
extern const GameProfile secondGameProfile;

// The profile every part of the tool reads. The first game's until makeProfileCurrent is
// called (by option parsing, or by tests through resetSettings).
const GameProfile& currentProfile();

// Makes profile (one of the two constant records) the current one. Start-up only.
void makeProfileCurrent(const GameProfile& profile);

} // namespace quillmark
