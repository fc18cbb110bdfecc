#include "texttool/driver/options.h"

#include <algorithm>
#include <stdexcept>

#include "texttool/driver/charMaps.h"
#include "texttool/driver/gameProfile.h"
#include "texttool/driver/messages.h"

namespace quillmark {

namespace {

// The process-wide settings: filled during start-up, read-only afterwards.
struct Settings {
    Options options;
    std::string_view lineEnd = "\n";
    std::string gameFilePath;
    std::string archiveFilePath;
};

Settings settings;

// Where the value of a value letter goes.
struct OptionValueSlot {
    char letter;
    std::string Options::*destination;
    std::size_t capacity; // bytes, terminator included
    bool convertsBackslashes;
};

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

void storeValue(const OptionValueSlot& slot, const char* value)
{
    std::string& destination = settings.options.*slot.destination;
    destination.assign(value, std::find(value, value + (slot.capacity - 1), '\0'));
    if (slot.convertsBackslashes) {
        std::replace(destination.begin(), destination.end(), '\\', '/');
    }
}

// Applies the letters of one argument after its "-". Returns false when a "-" among them ends
// the command line.
bool scanGroup(const char* letters, PendingLetters& pending)
{
    Options& options = settings.options;
    for (const char* letter = letters; *letter != '\0'; ++letter) {
        switch (*letter) {
        case 'o': options.exportTexts = true; break;
        case 'i': options.importTexts = true; break;
        case 'v': options.makeWav2Txt = true; break;
        case 'V': options.makeTxt2Wav = true; break;
        case 's': options.decompileScripts = true; break;
        case 'O': options.writeAddresses = true; break;
        case 'w':
            options.crLfLineEnds = true;
            settings.lineEnd = "\r\n";
            break;
        case '2':
            options.secondGame = true;
            makeProfileCurrent(secondGameProfile);
            break;
        case 'p':
        case 'd':
        case 'l': queueParam(pending, *letter); break;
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
            if (next < argc && argv[next] != nullptr) {
                storeValue(slot, argv[next++]);
            }
        }
    }
}

void buildFilePaths()
{
    const GameProfile& profile = currentProfile();
    const char* gameDir = settings.options.gameDir.c_str();
    settings.gameFilePath = formatMessage("%s/%s", gameDir, profile.gameFileName);
    settings.archiveFilePath = formatMessage("%s/%s", gameDir, profile.archiveFileName);
}

void printUsage()
{
    static constexpr const char* lines[] = {
        "",
        "Functions:",
        " -o or -i   Export (o) or import (i) text (SIMON.TXT, GAMEPC.TXT)",
        " -v         Make WAV2TXT.TXT",
        " -V         Make TXT2WAV.TXT",
        " -s         Decompile scripts into SCRIPTS.TXT",
        "",
        "Options:",
        " -2         Work with Simon The Sorcerer 2",
        " -d path    Path to output directory",
        " -p path    Path to the game directory",
        " -l xx      Language: en, de, es, fr, it, pt",
        " -w         Use the CrLf format (for Windows)",
        " -O         Write adresses in scripts",
        "",
        "Example:",
        "Quillmark -ovVsOwldp de c:\\simon c:\\simon\\txt",
        "Quillmark -i -w -l pt",
        "",
    };
    for (const char* line : lines) {
        printLine(line);
    }
}

const Options& options()
{
    return settings.options;
}

std::string_view lineEnd()
{
    return settings.lineEnd;
}

const std::string& gameFilePath()
{
    return settings.gameFilePath;
}

const std::string& archiveFilePath()
{
    return settings.archiveFilePath;
}

void resetSettings()
{
    settings = Settings{};
    makeProfileCurrent(firstGameProfile);
    buildCharMaps("en");
}

} // namespace quillmark
