/*
 * Turns the argument list into one process-wide Options record, and such a record into
 * RunSettings. parseOptions takes one argument at a time: scanGroup sets the plain flags at once
 * and queues the value letters, then storeValue gives the arguments that follow to the queued
 * letters in order. A throw in the middle rolls nothing back, so flags set before the bad argument
 * stay until resetOptions. runSettingsFrom works only on the record passed to it and checks
 * directories and language before it calls makeRunSettings.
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
    // Marks the directory values as well: runSettingsFrom refuses an empty value for the slots
    // that have this set.
    bool convertsBackslashes;
};

// A value letter that scanGroup queues needs a row here or, like -c, its own branch in storeValue;
// otherwise findSlot throws.
const std::array<OptionValueSlot, 3> optionValueSlots = {{
    {'p', &Options::gameDir, pathValueCapacity, true},
    {'d', &Options::outputDir, pathValueCapacity, true},
    {'l', &Options::language, languageValueCapacity, false},
}};

const OptionValueSlot& findSlot(char letter)
{
    for (const OptionValueSlot& slot : optionValueSlots) {
        if (slot.letter == letter) {
            return slot;
        }
    }
    throw std::logic_error(formatMessage("parseOptions: No slot for -%c", letter));
}

// Looks for the terminator only among the first capacity - 1 characters, so a longer value is cut
// without an error: with capacity 3, "deu" becomes "de". The capacity must be at least 1, or the
// subtraction wraps around.
std::string cutToCapacity(const char* value, std::size_t capacity)
{
    return std::string(value, std::find(value, value + (capacity - 1), '\0'));
}

void storeValue(char letter, const char* value)
{
    // -c keeps whether it was given: without it a PO file's own header names its page.
    if (letter == 'c') {
        // Assigning makes the optional hold a value even when the argument is an empty string, so
        // -c still counts as given.
        parsedOptions.codePage = cutToCapacity(value, codePageValueCapacity);
        return;
    }
    const OptionValueSlot& slot = findSlot(letter);
    std::string& destination = parsedOptions.*slot.destination;
    destination = cutToCapacity(value, slot.capacity);
    if (slot.convertsBackslashes) {
        std::replace(destination.begin(), destination.end(), '\\', '/');
    }
}

[[noreturn]] void refuseLetter(char letter, const char* argument)
{
    // Only printable characters are shown on their own. A byte from 0x80 up fails one of the two
    // comparisons whether char is signed or unsigned.
    if (letter > ' ' && letter < 0x7F) {
        throw CommandLineError(formatMessage("Unknown option letter %c in %s", letter, argument));
    }
    throw CommandLineError(formatMessage("Unknown option letter in %s", argument));
}

// Applies the letters of one argument after its "-". Returns false when a "-" among them ends
// the command line.
bool scanGroup(const char* argument, PendingLetters& pending)
{
    const char* letters = argument + 1;
    Options& given = parsedOptions;
    for (const char* letter = letters; *letter != '\0'; ++letter) {
        switch (*letter) {
        case 'o':
            given.exportTexts = true;
            break;
        case 'i':
            given.importTexts = true;
            break;
        case 'v':
            given.makeWav2Txt = true;
            break;
        case 'V':
            given.makeTxt2Wav = true;
            break;
        case 's':
            given.decompileScripts = true;
            break;
        case 'O':
            given.writeAddresses = true;
            break;
        case 'w':
            given.crLfLineEnds = true;
            break;
        case '2':
            given.secondGame = true;
            break;
        case 'P':
            given.poFiles = true;
            break;
        case 'n':
            given.checkOnly = true;
            break;
        case 'p':
        case 'd':
        case 'l':
        case 'c':
            queueParam(pending, *letter);
            break;
        case '-':
            // Flags set earlier in the group stay set, but its queued value letters get nothing,
            // because parseOptions returns before handing out values: "-op- x" turns on -o and
            // leaves -p as it was.
            return false;
        default:
            refuseLetter(*letter, argument);
        }
    }
    return true;
}

} // namespace

void queueParam(PendingLetters& pending, char letter)
{
    const auto queued = pending.letters.begin() + static_cast<std::ptrdiff_t>(pending.count);
    // A repeated letter takes one value, not two: after "-pp a b" the b is left over and
    // parseOptions refuses it as an unexpected word.
    if (std::find(pending.letters.begin(), queued, letter) != queued) {
        return;
    }
    // scanGroup queues just four different letters, so this limit guards other callers of
    // queueParam.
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
            throw CommandLineError(
                formatMessage("Unexpected word %s: only -p, -d, -l and -c take a value", argument));
        }
        // A bare "--" passes this test and reaches scanGroup, which ends the parsing there.
        if (argument[1] == '-' && argument[2] != '\0') {
            throw CommandLineError(
                formatMessage("Unknown option %s: options are single letters", argument));
        }
        // Starts empty for each argument, so a letter that found no value does not claim one after
        // a later group.
        PendingLetters pending;
        if (!scanGroup(argument, pending)) {
            return;
        }
        for (std::size_t i = 0; i < pending.count; ++i) {
            // The next argument is taken whatever it looks like: "-pl game de" stores game for -p
            // and de for -l, while "-p -i" stores "-i" as the game directory and does not start an
            // import.
            if (next < argc && argv[next] != nullptr) {
                storeValue(pending.letters[i], argv[next++]);
            }
        }
    }
}

// Refers to the one shared record, so a reference kept by a caller shows the effects of later
// parseOptions and resetOptions calls.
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
        if (slot.convertsBackslashes && (given.*slot.destination).empty()) {
            throw std::runtime_error(
                formatMessage("-%c needs a directory, not an empty path", slot.letter));
        }
    }
    // An unknown code would silently keep the identity maps and import the wrong letters.
    if (!isKnownLanguage(given.language.c_str())) {
        throw std::runtime_error(formatMessage("Unknown language %s: use en, de, es, fr, it or pt",
                                               given.language.c_str()));
    }
    return makeRunSettings(given.secondGame ? Game::second : Game::first, given.gameDir,
                           given.outputDir, given.crLfLineEnds, given.language.c_str());
}

} // namespace quillmark
