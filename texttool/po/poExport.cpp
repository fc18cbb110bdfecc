#include "texttool/po/poExport.h"

#include <ctime>
#include <stdexcept>
#include <fstream>
#include <string>
#include <vector>

#include "texttool/base/console.h"
#include "texttool/base/fileHelpers.h"
#include "texttool/base/messages.h"
#include "texttool/base/outputFile.h"
#include "texttool/gamedata/gameStrings.h"
#include "texttool/po/poCharacters.h"
#include "texttool/po/poEntry.h"
#include "texttool/po/poNames.h"
#include "texttool/po/poWriter.h"
#include "texttool/po/voiceSamples.h"

namespace quillmark {

namespace {

std::string currentDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M+0000", &utc);
    return date;
}

PoEntry headerEntry(const RunSettings& settings, const PoSettings& po, std::size_t gameFileStrings)
{
    PoEntry header;
    const bool second = settings.profile->game == Game::second;
    header.translations.push_back(std::string("Project-Id-Version: Simon the Sorcerer") + (second ? " 2" : "") +
                                  "\n"
                                  "PO-Revision-Date: " +
                                  currentDate() +
                                  "\n"
                                  "Last-Translator: \n"
                                  "Language-Team: \n"
                                  "Language: " +
                                  po.language +
                                  "\n"
                                  "MIME-Version: 1.0\n"
                                  "Content-Type: text/plain; charset=UTF-8\n"
                                  "Content-Transfer-Encoding: 8bit\n"
                                  "X-Generator: " +
                                  po.generator + "\n" + "X-Code-Page: " + std::to_string(po.page->number) +
                                  "\n" + "X-Game-File-Strings: " + std::to_string(gameFileStrings) + "\n");
    return header;
}

// "voice: 00017, 00302, 03551-03594": runs of three or more neighbouring samples as a range.
std::string voiceComment(const std::vector<std::uint16_t>& samples)
{
    std::string comment = "voice:";
    for (std::size_t i = 0; i < samples.size();) {
        std::size_t last = i;
        while (last + 1 < samples.size() && samples[last + 1] == samples[last] + 1) {
            ++last;
        }
        comment += formatMessage("%s %.5u", i > 0 ? "," : "", static_cast<unsigned>(samples[i]));
        if (last >= i + 2) {
            comment += formatMessage("-%.5u", static_cast<unsigned>(samples[last]));
            i = last + 1;
        } else {
            ++i;
        }
    }
    return comment;
}

// gettext keeps the byte 0x04 to join msgctxt and msgid in its catalogues and refuses it in
// both; no escape gets it past.
constexpr char contextSeparator = '\x04';

// The entries of one PO file: one per non-empty string, in file order. where(n) gives the
// TEXT resource comment of string n, or "".
template <typename Where>
std::vector<PoEntry> entriesOf(const std::vector<std::string>& strings, std::uint32_t firstId, const char* gameFileName,
                               const PoCharacterMap& characters, const VoiceSamples& voices, Where where)
{
    std::vector<PoEntry> entries;
    for (std::size_t n = 0; n < strings.size(); ++n) {
        if (strings[n].empty()) {
            continue;
        }
        const auto id = static_cast<std::uint32_t>(firstId + n);
        PoEntry entry;
        entry.context = stringIdKey(id);
        entry.id = gameTextToUtf8(strings[n], characters);
        if (entry.id.find(contextSeparator) != std::string::npos) {
            throw std::runtime_error(formatMessage("String %s of %s holds the character U+0004, which PO files cannot hold",
                                                   entry.context->c_str(), gameFileName));
        }
        std::string place = where(n);
        if (!place.empty()) {
            entry.extractedComments.push_back(std::move(place));
        }
        const auto voice = voices.byStringId.find(id);
        if (voice != voices.byStringId.end()) {
            entry.extractedComments.push_back(voiceComment(voice->second));
        }
        entry.translations.emplace_back();
        entries.push_back(std::move(entry));
    }
    return entries;
}

void writePoFile(const RunSettings& settings, const std::string& fileName, const PoEntry& header,
                 const std::vector<PoEntry>& entries)
{
    OutputFile out(settings.outputPath(fileName), fileName);
    writePoEntry(out.stream(), header, true);
    for (const PoEntry& entry : entries) {
        writePoEntry(out.stream(), entry, false);
    }
    out.commit();
}

} // namespace

void exportPoFiles(const RunSettings& settings, const PoSettings& po)
{
    const GameProfile& profile = *settings.profile;
    const GameStrings strings = readKeyedGameStrings(settings);
    const VoiceSamples voices = collectVoiceSamples(settings);
    const PoCharacterMap characters(settings.maps.gameToText, *po.page);
    const std::vector<PoEntry> gameEntries = entriesOf(strings.gameFile, 0, profile.gameFileName, characters, voices,
                                                       [](std::size_t) { return std::string(); });
    const std::vector<PoEntry> resourceEntries =
        entriesOf(strings.resources, firstResourceStringId, profile.archiveFileName, characters, voices,
                  [&](std::size_t n) { return std::string(formatMessage("TEXT%.2u", strings.resourceNumbers[n])); });
    if (!voices.failure.empty()) {
        printLine("Voice samples left out of the PO files: " + voices.failure);
    }
    const PoEntry header = headerEntry(settings, po, strings.gameFile.size());
    writePoFile(settings, poFileNameOf(profile.gameTextFileName), header, gameEntries);
    writePoFile(settings, poFileNameOf(profile.resourceTextFileName), header, resourceEntries);
}

} // namespace quillmark
