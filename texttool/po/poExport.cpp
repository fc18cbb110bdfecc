#include "texttool/po/poExport.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "systemText/filePaths.h"
#include "texttool/base/console.h"
#include "texttool/base/fileHelpers.h"
#include "texttool/base/messages.h"
#include "texttool/base/outputFile.h"
#include "texttool/gamedata/gameStrings.h"
#include "texttool/po/poCharacters.h"
#include "texttool/po/poContext.h"
#include "texttool/po/poEntry.h"
#include "texttool/po/poHeader.h"
#include "texttool/po/poHeaderChecks.h"
#include "texttool/po/poMerge.h"
#include "texttool/po/poNames.h"
#include "texttool/po/poReader.h"
#include "texttool/po/poSource.h"
#include "texttool/po/poTemplateHeader.h"
#include "texttool/po/poWriter.h"
#include "texttool/scripts/textContext.h"

namespace quillmark {

namespace {

// gettext keeps the byte 0x04 to join msgctxt and msgid in its catalogues and refuses it in
// both; no escape gets it past.
constexpr char contextSeparator = '\x04';

// The one road of characters between the game's codes and the PO files, both ways.
class PoTextMapping {
public:
    PoTextMapping(const RunSettings& settings, const PoSettings& po)
        : characters_(settings.maps.gameToText, *po.page)
    {
    }

    std::string toPo(std::string_view gameText) const
    {
        return gameTextToUtf8(gameText, characters_);
    }

    bool importsAs(const std::string& text, const std::string& gameText) const
    {
        const GameTextFromUtf8 converted = utf8ToGameText(text, characters_, gameText);
        return !converted.notUtf8 && !converted.uncarried && converted.gameText == gameText;
    }

private:
    PoCharacterMap characters_;
};

// One PO file of the export: the template's entries and the file's name.
struct ExportedFile {
    const char* dataFileName; // the game file or the archive, as references and messages name it
    std::string poName;       // "GAMEPC.po"
    std::vector<TemplateString> strings;

    std::string templateName() const { return poName + "t"; }
};

// The template's entries of one file: one per non-empty string, in file order. where(n) gives
// the TEXT resource comment of string n, or "".
template <typename Where>
ExportedFile templateOf(const char* dataFileName, const char* textFileName,
                        const std::vector<std::string>& strings, std::uint32_t firstId,
                        const PoTextMapping& mapping, const PoSettings& po,
                        const TextContexts& contexts, Where where)
{
    ExportedFile file{dataFileName, poFileNameOf(textFileName), {}};
    for (std::size_t n = 0; n < strings.size(); ++n) {
        if (strings[n].empty()) {
            continue;
        }
        const auto id = static_cast<std::uint32_t>(firstId + n);
        TemplateString string{id, PoEntry(), strings[n]};
        PoEntry& entry = string.entry;
        entry.context = stringIdKey(id);
        entry.id = mapping.toPo(strings[n]);
        if (entry.id.find(contextSeparator) != std::string::npos) {
            throw std::runtime_error(formatMessage(
                "String %s of %s holds the character U+0004, which PO files cannot hold",
                entry.context->c_str(), dataFileName));
        }
        std::string place = where(n);
        if (!place.empty()) {
            entry.extractedComments.push_back(std::move(place));
        }
        const auto context = contexts.byStringId.find(id);
        for (std::string& line : contextComments(
                 context == contexts.byStringId.end() ? nullptr : &context->second, *po.page)) {
            entry.extractedComments.push_back(std::move(line));
        }
        entry.references.push_back(std::string(dataFileName) + ":" + *entry.context);
        entry.translations.emplace_back();
        file.strings.push_back(std::move(string));
    }
    return file;
}

// A team's PO file in the output directory, read whole before anything is written.
struct TeamFile {
    PoSource source;
    std::optional<std::vector<PoEntry>> entries; // none where there is no file

    const PoEntry* header() const
    {
        if (entries) {
            for (const PoEntry& entry : *entries) {
                if (entry.isHeader()) {
                    return &entry;
                }
            }
        }
        return nullptr;
    }

    [[noreturn]] void fail(const std::string& what) const
    {
        failPoFile(source, header()->keyLine, what);
    }
};

TeamFile readTeamFile(const RunSettings& settings, const std::string& name)
{
    TeamFile file{PoSource{name, settings.outputPath(name)}, std::nullopt};
    // A file that cannot even be looked at is read too, so that its error is told rather than
    // the team's translations overwritten; the read refuses anything but a regular file.
    std::error_code error;
    if (std::filesystem::exists(systemtext::nativePath(file.source.path), error) || error) {
        file.entries = readPoFile(file.source);
    }
    return file;
}

// The header fields the checks shared with the import read; a missing file says nothing.
PoHeaderFacts headerFactsOf(const TeamFile& file)
{
    const PoEntry* header = file.header();
    return PoHeaderFacts{file.source.name,
                         header ? headerField(*header, "Project-Id-Version") : std::nullopt,
                         header ? headerField(*header, codePageField) : std::nullopt};
}

// Writes the header and count entries, entryAt(i) giving the i-th.
template <typename EntryAt>
void writePoFile(const RunSettings& settings, const std::string& fileName, const PoEntry& header,
                 std::size_t count, EntryAt entryAt)
{
    OutputFile out(settings.outputPath(fileName), fileName);
    writePoEntry(out.stream(), header, true);
    for (std::size_t i = 0; i < count; ++i) {
        writePoEntry(out.stream(), entryAt(i), false);
    }
    out.commit();
}

std::string summaryLine(const std::string& name, const PoMergeCounts& counts)
{
    return formatMessage("%s: %llu kept, %llu updated (fuzzy), %llu new, %llu obsolete",
                         name.c_str(), static_cast<unsigned long long>(counts.kept),
                         static_cast<unsigned long long>(counts.updated),
                         static_cast<unsigned long long>(counts.added),
                         static_cast<unsigned long long>(counts.obsolete));
}

} // namespace

void exportPoFiles(const RunSettings& settings, const PoSettings& given)
{
    const GameProfile& profile = *settings.profile;
    const GameStrings strings = readKeyedGameStrings(settings);
    // Both of the team's files are read and checked before anything is written.
    std::vector<TeamFile> teamFiles;
    for (const char* textFileName : {profile.gameTextFileName, profile.resourceTextFileName}) {
        teamFiles.push_back(readTeamFile(settings, poFileNameOf(textFileName)));
        const TeamFile& file = teamFiles.back();
        checkPoGame({headerFactsOf(file)}, profile.game,
                    [&](std::size_t, const std::string& what) { file.fail(what); });
    }
    PoSettings po = given;
    po.page =
        &agreedPoCodePage(given, {headerFactsOf(teamFiles[0]), headerFactsOf(teamFiles[1])},
                          [&](std::size_t i, const std::string& what) { teamFiles[i].fail(what); });

    const TextContexts contexts = analyseTextContexts(settings);
    const PoTextMapping mapping(settings, po);
    std::vector<ExportedFile> files;
    files.push_back(templateOf(profile.gameFileName, profile.gameTextFileName, strings.gameFile, 0,
                               mapping, po, contexts, [](std::size_t) { return std::string(); }));
    files.push_back(
        templateOf(profile.archiveFileName, profile.resourceTextFileName, strings.resources,
                   firstResourceStringId, mapping, po, contexts, [&](std::size_t n) {
                       return std::string(formatMessage("TEXT%.2u", strings.resourceNumbers[n]));
                   }));
    if (!contexts.failure.empty()) {
        printLine("Script context left out of the PO files: " + contexts.failure);
    }
    const PoEntry header = templateHeader(settings, po, strings.gameFile.size(), currentPoDate());
    const ImportsAs importsAs = [&](const std::string& text, const std::string& gameText) {
        return mapping.importsAs(text, gameText);
    };

    for (const ExportedFile& file : files) {
        writePoFile(settings, file.templateName(), header, file.strings.size(),
                    [&](std::size_t i) -> const PoEntry& { return file.strings[i].entry; });
    }
    // The templates' entries go into the merge, which takes them over.
    std::vector<PoMergeResult> merged;
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::vector<PoEntry> old =
            teamFiles[i].entries ? std::move(*teamFiles[i].entries) : std::vector<PoEntry>();
        merged.push_back(
            mergePoEntries(header, std::move(files[i].strings), std::move(old), importsAs));
        const std::vector<PoEntry>& entries = merged.back().entries;
        writePoFile(settings, files[i].poName, merged.back().header, entries.size(),
                    [&](std::size_t n) -> const PoEntry& { return entries[n]; });
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        printLine(summaryLine(files[i].poName, merged[i].counts));
    }
}

} // namespace quillmark
