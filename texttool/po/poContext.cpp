/*
 * Turns what the scripts tell about a string into the short comment lines a translator sees above
 * its entry. contextComments sets the order: uses by kind, numbered voices, samples, shared
 * samples and last the length limit. The helpers keep lines short, nameList by cutting long lists
 * and rangeList by joining neighbouring numbers.
 */
#include "texttool/po/poContext.h"

#include <algorithm>

#include "texttool/base/messages.h"
#include "texttool/base/stringReads.h"
#include "texttool/po/poNames.h"

namespace quillmark {

namespace {

// Names beyond this many in one line become "and N more".
constexpr std::size_t namesPerLine = 4;
// Shared samples beyond this many get one closing line together instead of a line each.
constexpr std::size_t sharedSampleLines = 4;

const char* kindName(TextKind kind)
{
    switch (kind) {
    case TextKind::message:
        return "message";
    case TextKind::spokenLine:
        return "spoken line";
    case TextKind::itemName:
        return "item name";
    case TextKind::itemDescription:
        return "item description";
    case TextKind::itemText:
        return "item text";
    case TextKind::scriptComment:
        return "script comment, not shown";
    case TextKind::other:
        break;
    }
    // Reached for TextKind::other, and for a value outside the enumeration.
    return "also named by";
}

std::string nameList(const std::vector<std::string>& names)
{
    std::string list;
    // Five names are written in full, since cutting one would save nothing. Six become four and
    // "and 2 more", so the count left over is never 1.
    const std::size_t shown = names.size() > namesPerLine + 1 ? namesPerLine : names.size();
    for (std::size_t i = 0; i < shown; ++i) {
        list += (i > 0 ? ", " : "") + names[i];
    }
    if (shown < names.size()) {
        list +=
            formatMessage(" and %llu more", static_cast<unsigned long long>(names.size() - shown));
    }
    return list;
}

// values ascending; runs of three or more neighbours as first-last, each value through format.
template <typename Value>
std::string rangeList(const std::vector<Value>& values, const char* format)
{
    std::string list;
    for (std::size_t i = 0; i < values.size();) {
        std::size_t last = i;
        // Extends last over the run that starts at i. A repeated value ends the run and is listed
        // again.
        while (last + 1 < values.size() && values[last + 1] == values[last] + 1) {
            ++last;
        }
        list += i > 0 ? ", " : "";
        list += formatMessage(format, static_cast<unsigned>(values[i]));
        // Only three or more values become a range: 1, 2, 3, 5, 6 gives "1-3, 5, 6". For a pair,
        // just the first is written here and the next round writes the second.
        if (last >= i + 2) {
            list += "-";
            list += formatMessage(format, static_cast<unsigned>(values[last]));
            i = last + 1;
        } else {
            ++i;
        }
    }
    return list;
}

// Numbers and samples are listed separately, so the line does not tell which sample belongs to
// which number. The numbers are taken in the order given and form ranges only where that order
// rises.
std::string numberedComment(const std::vector<NumberedVoice>& numbered)
{
    std::vector<unsigned> numbers;
    std::vector<std::uint16_t> samples;
    for (const NumberedVoice& voice : numbered) {
        numbers.push_back(voice.number);
        samples.push_back(voice.voiceNumber);
    }
    // The voices come in the order of their numbers, which need not be that of their samples;
    // rangeList joins only rising neighbours.
    std::sort(samples.begin(), samples.end());
    return "shown after a number: " + rangeList(numbers, "%u") + ", spoken by " +
           rangeList(samples, "%.5u");
}

// Appends to lines, one line per sample, with the other strings given by their msgctxt keys. Seven
// shared samples give four such lines and "and 3 more samples".
void addSharedSamples(const std::vector<SharedSample>& shared, std::vector<std::string>& lines)
{
    for (std::size_t i = 0; i < shared.size() && i < sharedSampleLines; ++i) {
        std::vector<std::string> keys;
        for (const std::uint16_t id : shared[i].otherIds) {
            keys.push_back(stringIdKey(id));
        }
        lines.push_back(formatMessage("sample %.5u also speaks ", unsigned{shared[i].sample}) +
                        nameList(keys));
    }
    if (shared.size() > sharedSampleLines) {
        lines.push_back(
            formatMessage("and %llu more samples that speak other strings too",
                          static_cast<unsigned long long>(shared.size() - sharedSampleLines)));
    }
}

} // namespace

// The samples must be ascending, as they go to rangeList unsorted.
std::string voiceComment(const std::vector<std::uint16_t>& samples)
{
    return "voice: " + rangeList(samples, "%.5u");
}

std::vector<std::string> contextComments(const TextContext* context, const CodePage& page)
{
    std::vector<std::string> lines;
    if (context != nullptr) {
        for (const TextRoutines& use : context->uses) {
            // An item text names the item table in place of routines, so its routine list is not
            // shown.
            lines.push_back(std::string(kindName(use.kind)) + ": " +
                            (use.kind == TextKind::itemText ? std::string("item table")
                                                            : nameList(use.routines)));
        }
        if (!context->numbered.empty()) {
            lines.push_back(numberedComment(context->numbered));
        }
        if (!context->samples.empty()) {
            lines.push_back(voiceComment(context->samples));
        }
        addSharedSamples(context->sharedSamples, lines);
    }
    // Added even without a context. The limit counts game bytes, one per character, not the UTF-8
    // bytes of the PO file: "ä" counts once though it takes two bytes there.
    lines.push_back(formatMessage("at most %u characters (bytes in code page %d)",
                                  static_cast<unsigned>(stringBufferSize - 1), page.number));
    return lines;
}

} // namespace quillmark
