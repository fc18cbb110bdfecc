/*
 * Decides which item properties add voice records, appends the game's fixed number records and
 * prints the two cross-reference lists. Both list writers sort the caller's vector in place and
 * print it through writeVoiceLines, which merges only neighbours, so the sort order determines
 * what collapses. The text-ordered writer also clears the repeat counts that the sample-ordered
 * one sorts and prints by, so when both lists come from one vector, the sample-ordered list has to
 * be written first.
 */
#include "texttool/scripts/voiceLists.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "texttool/base/messages.h"

namespace quillmark {

namespace {

// Second game: the samples that speak a number before the text of each numbered-text id, in the
// order they are appended.
constexpr NumberedVoice secondGameNumberedVoices[] = {
    {1, 9, 1},    {1, 100, 2},  {1, 101, 3},  {2, 109, 12}, {2, 108, 14},
    {2, 107, 18}, {2, 106, 20}, {2, 105, 22}, {2, 104, 28}, {2, 103, 90},
    {2, 102, 92}, {2, 51, 100}, {3, 116, 1},  {3, 117, 2},  {3, 118, 3},
};

// First game: samples 3551 to 3594 speak the numbers 1 to 44.
constexpr std::uint16_t firstGameNumberedBase = 3550;
constexpr unsigned firstGameNumberedCount = 44;

// Keys of the second game's numbered sources (value 9 of a property with bit 8 set).
constexpr std::uint16_t keyFirstSource = 92;
constexpr std::uint16_t keySecondSource = 97;
constexpr std::uint16_t keyThirdSource = 116;
constexpr std::uint16_t keyIgnored = 99;

VoiceRecord numberedRecord(std::uint16_t voiceNumber, unsigned number, std::uint16_t textId,
                           const std::string& sourceText)
{
    // Nothing separates the number from the text: 12 and "th" give "12th".
    return VoiceRecord{voiceNumber, textId, formatMessage("%u%s", number, sourceText.c_str()), 0};
}

void writeVoiceLine(std::ostream& out, const VoiceRecord& record, std::string_view lineEnd)
{
    std::string line = formatVoiceLine(record);
    line += lineEnd;
    // Writing by size puts out every byte of the text, zero bytes included.
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
}

} // namespace

ItemVoiceEffect itemVoiceEffect(Game game, const TextProperty& property)
{
    ItemVoiceEffect effect;
    if (!property.hasText()) {
        return effect;
    }
    if (game == Game::first) {
        // In the first game the two effects are independent: a numbered source that also has a
        // voice fills slot 0 and makes a record.
        if (property.isNumberedSource()) {
            effect.numberedSlot = 0;
        }
        effect.makesRecord = property.hasVoice();
        return effect;
    }
    // From here on the second game: without a voice even a numbered source adds nothing, since
    // value 9 is what selects its slot.
    if (!property.hasVoice()) {
        return effect;
    }
    if (!property.isNumberedSource()) {
        effect.makesRecord = true;
        return effect;
    }
    switch (property.value9) {
    case keyFirstSource:
        effect.numberedSlot = 1;
        break;
    case keySecondSource:
        effect.numberedSlot = 2;
        break;
    case keyThirdSource:
        effect.numberedSlot = 3;
        break;
    // This key leaves the effect at its defaults: no slot and no record.
    case keyIgnored:
        break;
    // A numbered source with any other key counts as an ordinary pairing of sample and string.
    default:
        effect.makesRecord = true;
        break;
    }
    return effect;
}

const std::vector<NumberedVoice>& numberedVoices(Game game)
{
    // Each table is built on the first call and lives until the program ends, so callers may keep
    // the returned reference.
    static const std::vector<NumberedVoice> firstGame = [] {
        std::vector<NumberedVoice> voices;
        for (unsigned number = 1; number <= firstGameNumberedCount; ++number) {
            voices.push_back(NumberedVoice{
                0, static_cast<std::uint16_t>(firstGameNumberedBase + number), number});
        }
        return voices;
    }();
    static const std::vector<NumberedVoice> secondGame(std::begin(secondGameNumberedVoices),
                                                       std::end(secondGameNumberedVoices));
    return game == Game::first ? firstGame : secondGame;
}

void appendNumberedRecords(std::vector<VoiceRecord>& records, Game game,
                           const NumberedTextIds& numberedTextIds, const TextLookup& lookup)
{
    // No slot is -1, so the first voice triggers a lookup. Remembering one slot is enough because
    // the tables keep the voices of a slot together: the second game's fifteen records need three
    // lookups.
    int lookedUpSlot = -1;
    std::string sourceText;
    for (const NumberedVoice& voice : numberedVoices(game)) {
        // An unset slot is not skipped: lookup receives 0xFFFF, and the records carry that id.
        std::uint16_t sourceId = numberedTextIds[static_cast<std::size_t>(voice.slot)];
        if (voice.slot != lookedUpSlot) {
            sourceText = lookup(sourceId);
            lookedUpSlot = voice.slot;
        }
        records.push_back(numberedRecord(voice.voiceNumber, voice.number, sourceId, sourceText));
    }
}

std::string formatVoiceLine(const VoiceRecord& record)
{
    char head[32];
    // The repeat count is tested first, so a repeated operand prints "[ ... ]" even though it has
    // a sample number.
    if (record.repeat > 0) {
        std::snprintf(head, sizeof head, "[ ... ] ");
    } else if (record.voiceNumber == 0) {
        std::snprintf(head, sizeof head, "[     ] ");
    } else {
        std::snprintf(head, sizeof head, "[%.5u] ", unsigned{record.voiceNumber});
    }
    char label[16];
    // Id 4 prints as "(G 5)" and 0x8004 as "(S 5)". The largest number is 32768, so a label has at
    // most nine characters and just fills the column.
    if ((record.textId & 0x8000) != 0) {
        std::snprintf(label, sizeof label, "(S %u)", unsigned(record.textId & 0x7FFF) + 1);
    } else {
        std::snprintf(label, sizeof label, "(G %u)", unsigned{record.textId} + 1);
    }
    char labelColumn[16];
    std::snprintf(labelColumn, sizeof labelColumn, "%-9s", label);
    std::string line = head;
    line += labelColumn;
    line += record.text;
    return line;
}

void writeVoiceLines(std::ostream& out, std::vector<VoiceRecord>::const_iterator first,
                     std::vector<VoiceRecord>::const_iterator last, std::string_view lineEnd)
{
    for (auto position = first; position != last; ++position) {
        // Moves on to the last record of a run. The pairs (7, 4), (7, 4), (7, 5), (7, 4) of sample
        // and id give three lines, as the last one does not adjoin the first two.
        while (position + 1 != last && (position + 1)->voiceNumber == position->voiceNumber &&
               (position + 1)->textId == position->textId) {
            ++position;
        }
        writeVoiceLine(out, *position, lineEnd);
    }
}

void writeSampleOrderedList(std::ostream& out, std::vector<VoiceRecord>& records,
                            std::uint32_t voiceCount, std::string_view lineEnd)
{
    // Any order among equal keys would do; the stable sort keeps the reading order there so that
    // the same game always gives the same file.
    std::stable_sort(records.begin(), records.end(),
                     [](const VoiceRecord& a, const VoiceRecord& b) {
                         if (a.voiceNumber != b.voiceNumber) {
                             return a.voiceNumber < b.voiceNumber;
                         }
                         return a.repeat < b.repeat;
                     });
    // The sort has put the records without a sample in front, so the printed range starts behind
    // them.
    auto first = std::find_if(records.cbegin(), records.cend(),
                              [](const VoiceRecord& record) { return record.voiceNumber != 0; });
    auto last = records.cend();
    // Samples out of range are at the end. With voiceCount 100, samples 0, 5, 99, 100 leave 5 and
    // 99; the test against first stops the loop when none is left.
    while (last != first && (last - 1)->voiceNumber >= voiceCount) {
        --last;
    }
    writeVoiceLines(out, first, last, lineEnd);
}

void writeTextOrderedList(std::ostream& out, std::vector<VoiceRecord>& records,
                          std::string_view lineEnd)
{
    // Being stable, the sort keeps records of one string in their previous order, which is by
    // sample if the other list was written before.
    std::stable_sort(
        records.begin(), records.end(),
        [](const VoiceRecord& a, const VoiceRecord& b) { return a.textId < b.textId; });
    // With the count at 0, formatVoiceLine prints the sample number instead of "[ ... ]".
    for (VoiceRecord& record : records) {
        record.repeat = 0;
    }
    writeVoiceLines(out, records.cbegin(), records.cend(), lineEnd);
}

} // namespace quillmark
