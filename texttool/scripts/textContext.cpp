/*
 * Gathers, per string id, the routines that name the string, the samples that speak it and the
 * numbers spoken before it. One analyzer run supplies the data; addUses, addSamples and addNumbers
 * then merge their share into the same map, where an id gets its entry on first access. Each of
 * them orders what it adds. A runtime error empties the map and leaves just its message, while
 * logic errors and SystemFailure go on to the caller.
 */
#include "texttool/scripts/textContext.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <tuple>

#include "texttool/base/detailedError.h"
#include "texttool/base/messages.h"
#include "texttool/scripts/scriptAnalyzer.h"

namespace quillmark {

namespace {

void addUses(const std::vector<TextUse>& found, TextContexts& contexts)
{
    // Sorting by this key puts kind ahead of routine, so the uses of one string with one kind lie
    // side by side, and within them tablesNumber 0, the game file, comes first.
    struct Use {
        std::uint16_t stringId;
        TextKind kind;
        std::int32_t tablesNumber;
        std::uint16_t routineId;
        auto key() const { return std::tie(stringId, kind, tablesNumber, routineId); }
    };
    std::vector<Use> uses;
    uses.reserve(found.size());
    for (const TextUse& use : found) {
        // An item use has opcode 0, which textKindOf would turn into other, so the flag is tested
        // first.
        const TextKind kind = use.itemTable ? TextKind::itemText : textKindOf(use.opcode);
        uses.push_back(Use{use.stringId, kind, use.tablesNumber, use.routineId});
    }
    std::sort(uses.begin(), uses.end(),
              [](const Use& a, const Use& b) { return a.key() < b.key(); });
    // std::unique drops only neighbours and so relies on the sort. The opcode is not part of the
    // key: a routine that names string 5 with both opcode 63 and 64 is listed once, under message.
    uses.erase(std::unique(uses.begin(), uses.end(),
                           [](const Use& a, const Use& b) { return a.key() == b.key(); }),
               uses.end());
    for (const Use& use : uses) {
        std::vector<TextRoutines>& kinds = contexts.byStringId[use.stringId].uses;
        // A new group opens only when the kind changes, which is enough because the sort keeps
        // equal kinds of a string together.
        if (kinds.empty() || kinds.back().kind != use.kind) {
            kinds.push_back(TextRoutines{use.kind, {}});
        }
        if (use.kind != TextKind::itemText) {
            kinds.back().routines.push_back(routineName(use.routineId, use.tablesNumber));
        }
    }
}

void addSamples(const std::vector<VoiceRecord>& records, std::uint32_t voiceCount,
                TextContexts& contexts)
{
    // Indexed by sample number, so the range check below has to come before the access; entry 0
    // stays empty.
    std::vector<std::vector<std::uint16_t>> idsBySample(voiceCount);
    for (const VoiceRecord& record : records) {
        if (record.voiceNumber != 0 && record.voiceNumber < voiceCount) {
            contexts.byStringId[record.textId].samples.push_back(record.voiceNumber);
            idsBySample[record.voiceNumber].push_back(record.textId);
        }
    }
    // Repeated pairings must go before the sizes are compared, or a string paired twice with one
    // sample would look like two strings sharing it.
    for (std::vector<std::uint16_t>& ids : idsBySample) {
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    }
    for (auto& [id, context] : contexts.byStringId) {
        std::vector<std::uint16_t>& samples = context.samples;
        std::sort(samples.begin(), samples.end());
        samples.erase(std::unique(samples.begin(), samples.end()), samples.end());
        for (const std::uint16_t sample : samples) {
            const std::vector<std::uint16_t>& ids = idsBySample[sample];
            if (ids.size() < 2) {
                continue;
            }
            // With sample 7 speaking strings 3 and 8, string 3 gets otherIds {8} and string 8 gets
            // {3}.
            SharedSample shared{sample, {}};
            std::copy_if(ids.begin(), ids.end(), std::back_inserter(shared.otherIds),
                         [&, self = id](std::uint16_t other) { return other != self; });
            context.sharedSamples.push_back(std::move(shared));
        }
    }
}

void addNumbers(Game game, const NumberedTextIds& sources, TextContexts& contexts)
{
    for (const NumberedVoice& voice : numberedVoices(game)) {
        const std::uint16_t source = sources[static_cast<std::size_t>(voice.slot)];
        // A slot still at 0xFFFF was set by no item; its numbers would otherwise be filed under
        // string 0xFFFF.
        if (source != noNumberedTextIds[0]) {
            contexts.byStringId[source].numbered.push_back(voice);
        }
    }
    for (auto& [id, context] : contexts.byStringId) {
        // One string may fill several slots. If the second game's slots 1 and 3 hold the same id,
        // the numbers arrive as 1, 2, 3, 1, 2, 3 and become 1, 1, 2, 2, 3, 3, slot 1 first in each
        // pair.
        std::stable_sort(
            context.numbered.begin(), context.numbered.end(),
            [](const NumberedVoice& a, const NumberedVoice& b) { return a.number < b.number; });
    }
}

} // namespace

TextKind textKindOf(std::uint8_t opcode)
{
    switch (opcode) {
    case 63: // message
    case 64: // msg
        return TextKind::message;
    case 162: // screenTextMsg
        return TextKind::spokenLine;
    case 66:  // setShortText
    case 79:  // isCalled
    case 188: // isShortText
        return TextKind::itemName;
    case 67: // setLongText
        return TextKind::itemDescription;
    case 87: // comment
        return TextKind::scriptComment;
    default:
        return TextKind::other;
    }
}

std::string routineName(std::uint16_t routineId, std::int32_t tablesNumber)
{
    if (tablesNumber == 0) {
        return formatMessage("Sub_%u", unsigned{routineId});
    }
    return formatMessage("Sub_%u (TABLES%.2u)", unsigned{routineId},
                         static_cast<unsigned>(tablesNumber));
}

TextContexts analyseTextContexts(const RunSettings& settings)
{
    TextContexts contexts;
    try {
        ScriptAnalyzer analyzer(settings, AnalysisTasks{.pairings = true, .textUses = true});
        analyzer.run();
        addUses(analyzer.textUses(), contexts);
        addSamples(analyzer.voiceRecords(),
                   static_cast<std::uint32_t>(settings.profile->voiceCount), contexts);
        addNumbers(settings.profile->game, analyzer.numberedTextIds(), contexts);
    } catch (const std::logic_error&) {
        throw;
    } catch (const SystemFailure&) {
        // The system failed a read: an error like any other, not a damaged script to leave out.
        throw;
    } catch (const std::runtime_error& error) {
        // Whichever step threw, no partly filled map is returned next to a failure message.
        contexts.byStringId.clear();
        contexts.failure = error.what();
    }
    return contexts;
}

} // namespace quillmark
