/*
 * Turns the command line into one process-wide Options record, and such a record into RunSettings.
 * Each group after a dash is scanned letter by letter: flags are set at once, while value letters
 * queue up and then take the following arguments in turn. A table of slots ties each value letter
 * to its field, size limit and slash handling, and both the parser and the check for empty
 * directories go by it. Parsing changes only the options it meets, so a fresh run has to reset the
 * record first.
 */
#include "texttool/driver/options.h"

#include <algorithm>
#include <stdexcept>

#include "texttool/base/charMaps.h"
#include "texttool/base/messages.h"

namespace quillmark {

namespace {

// Filled during start-up, read-only afterwards.
Options parsedOptions;

// Where the value of a value letter goes.
struct OptionValueSlot {
    char letter;
    std::string Options::*destination;
    std::size_t capacity; // bytes, terminator included
    bool convertsBackslashes;
};

const std::array<OptionValueSlot, 4> optionValueSlots = {{
    {'p', &Options::gameDir, pathValueCapacity, true},
    {'d', &Options::outputDir, pathValueCapacity, true},
    {'l', &Options::language, languageValueCapacity, false},
    {'c', &Options::codePage, codePageValueCapacity, false},
}};

const OptionValueSlot& findSlot(char letter)
{
    for (const OptionValueSlot& slot : optionValueSlots) {
        if (slot.letter == letter) {
            return slot;
        }
    }
    // Reached only if scanGroup queues a letter that has no row in optionValueSlots, so the two
    // must be changed together.
    throw std::logic_error(formatMessage("parseOptions: No slot for -%c", letter));
}

void storeValue(const OptionValueSlot& slot, const char* value)
{
    std::string& destination = parsedOptions.*slot.destination;
    // The search for the terminator covers capacity - 1 bytes, so a longer value is cut: with
    // capacity 3, "deu" is stored as "de".
    destination.assign(value, std::find(value, value + (slot.capacity - 1), '\0'));
    if (slot.convertsBackslashes) {
        std::replace(destination.begin(), destination.end(), '\\', '/');
    }
}

// Applies the letters of one argument after its "-". Returns false when a "-" among them ends
// the command line.
bool scanGroup(const char* letters, PendingLetters& pending)
{
    Options& given = parsedOptions;
    for (const char* letter = letters; *letter != '\0'; ++letter) {
        switch (*letter) {
        case 'o': given.exportTexts = true; break;
        case 'i': given.importTexts = true; break;
        case 'v': given.makeWav2Txt = true; break;
        case 'V': given.makeTxt2Wav = true; break;
        case 's': given.decompileScripts = true; break;
        case 'O': given.writeAddresses = true; break;
        case 'w': given.crLfLineEnds = true; break;
        case '2': given.secondGame = true; break;
        case 'P': given.poFiles = true; break;
        case 'p':
        case 'd':
        case 'l':
        case 'c': queueParam(pending, *letter); break;
        // Ends the whole parse before queued letters get their values: "-op-" sets exportTexts but
        // leaves gameDir as it was.
        case '-': return false;
        default: break;
        }
    }
    return true;
}

} // namespace

void queueParam(PendingLetters& pending, char letter)
{
    const auto queued = pending.letters.begin() + static_cast<std::ptrdiff_t>(pending.count);
    // A letter repeated in one group takes a single value, so "-pp a b" stores a and leaves b to
    // the main loop, which skips it.
    if (std::find(pending.letters.begin(), queued, letter) != queued) {
        return;
    }
    if (pending.count == PendingLetters::capacity) {
        throw std::logic_error("queueParam: Too many parameters");
    }
    pending.letters[pending.count++] = letter;
}

void parseOptions(int argc, const char* const argv[])
{
    int next = 1;
    while (next < argc && argv[next] != nullptr) {
        const char* argument = argv[next++];
        if (argument[0] != '-') {
            continue;
        }
        PendingLetters pending;
        if (!scanGroup(argument + 1, pending)) {
            return;
        }
        for (std::size_t i = 0; i < pending.count; ++i) {
            const OptionValueSlot& slot = findSlot(pending.letters[i]);
            // Example: "-ldp de out game" gives l "de", d "out" and p "game". The next argument is
            // taken even when it starts with a dash.
            if (next < argc && argv[next] != nullptr) {
                storeValue(slot, argv[next++]);
            }
        }
    }
}

const Options& options()
{
    return parsedOptions;
}

void resetOptions()
{
    parsedOptions = Options{};
}

RunSettings runSettingsFrom(const Options& given)
{
    // An empty directory would name the root directory: "-i -p ''" would rewrite /GAMEPC.
    for (const OptionValueSlot& slot : optionValueSlots) {
        // Only the p and d rows set convertsBackslashes, so here it also marks the values that are
        // directories.
        if (slot.convertsBackslashes && (given.*slot.destination).empty()) {
            throw std::runtime_error(formatMessage("-%c needs a directory, not an empty path", slot.letter));
        }
    }
    // An unknown code would silently keep the identity maps and import the wrong letters.
    if (!isKnownLanguage(given.language.c_str())) {
        throw std::runtime_error(
            formatMessage("Unknown language %s: use en, de, es, fr, it or pt", given.language.c_str()));
    }
    return makeRunSettings(given.secondGame ? Game::second : Game::first, given.gameDir, given.outputDir,
                           given.crLfLineEnds, given.language.c_str());
}

} // namespace quillmark
