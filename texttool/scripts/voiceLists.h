#pragma once
// The voice cross-reference lists: pairings of voice samples with the texts spoken with them.
// WAV2TXT.TXT lists them by sample number, TXT2WAV.TXT by string id. A line is
//
//   sample column (8 characters)  "[%.5u] ", "[     ] " for no sample, "[ ... ] " for a reuse
//   id label, at least 9 wide     "(G %u)" with id + 1 for game-file texts, "(S %u)" with
//                                 (id & 0x7FFF) + 1 for TEXT-resource texts (bit 15 set)
//   text                          byte for byte, then the line end
//
// A run of neighbouring records with the same sample and string id is written once, as its
// last record.

#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "texttool/base/gameProfile.h"
#include "texttool/scripts/itemTable.h"

namespace quillmark {

struct VoiceRecord {
    std::uint16_t voiceNumber = 0; // 0: no sample
    std::uint16_t textId = 0;
    std::string text;         // the text of textId as the lookup returned it
    std::uint32_t repeat = 0; // n for the n-th same-voice operand in a row, else 0
};

// The string ids the numbered records take their texts from: the first game uses slot 0, the
// second game slots 1 to 3. A slot that no item sets keeps 0xFFFF.
using NumberedTextIds = std::array<std::uint16_t, 4>;
inline constexpr NumberedTextIds noNumberedTextIds = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};

// What one type 2 item property contributes to the voice lists.
struct ItemVoiceEffect {
    int numberedSlot = -1;    // slot of NumberedTextIds that takes value 0, or -1
    bool makesRecord = false; // a record pairs value 9 (sample) with value 0 (string id)
};
ItemVoiceEffect itemVoiceEffect(Game game, const TextProperty& property);

// One of the game's fixed numbered records: the sample that speaks number, followed by the text
// of the numbered-text id in slot.
struct NumberedVoice {
    int slot;
    std::uint16_t voiceNumber;
    unsigned number;
};

// The game's numbered records in the order they are appended: the first game's samples 3551 to
// 3594 speak 1 to 44 before the text of slot 0; the second game's fifteen use slots 1 to 3.
const std::vector<NumberedVoice>& numberedVoices(Game game);

using TextLookup = std::function<std::string(std::uint16_t stringId)>;

// Appends the game's fixed numbered records: each pairs a fixed sample with a decimal number
// followed by the text of one numbered-text id. Each source text is looked up once per group;
// errors of lookup pass through before anything is appended for that group.
void appendNumberedRecords(std::vector<VoiceRecord>& records, Game game,
                           const NumberedTextIds& numberedTextIds, const TextLookup& lookup);

// One list line without its line end.
std::string formatVoiceLine(const VoiceRecord& record);

// Writes the records of [first, last) with the merging rule, each line followed by lineEnd.
void writeVoiceLines(std::ostream& out, std::vector<VoiceRecord>::const_iterator first,
                     std::vector<VoiceRecord>::const_iterator last, std::string_view lineEnd);

// Sorts records by sample, then repeat count, and writes WAV2TXT.TXT's lines: samples from 1 up
// to voiceCount - 1 only.
void writeSampleOrderedList(std::ostream& out, std::vector<VoiceRecord>& records,
                            std::uint32_t voiceCount, std::string_view lineEnd);

// Sorts records by string id, clears every repeat count for good and writes TXT2WAV.TXT's lines:
// every record.
void writeTextOrderedList(std::ostream& out, std::vector<VoiceRecord>& records,
                          std::string_view lineEnd);

} // namespace quillmark
