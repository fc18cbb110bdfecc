#include "texttool/po/poImport.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "texttool/base/console.h"
#include "texttool/base/detailedError.h"
#include "texttool/base/messages.h"
#include "texttool/base/replacementJournal.h"
#include "texttool/base/stringReads.h"
#include "texttool/base/tempFiles.h"
#include "texttool/po/gameStrings.h"
#include "texttool/po/poCharacters.h"
#include "texttool/po/poReader.h"
#include "texttool/po/utf8.h"
#include "texttool/textio/textImport.h"

namespace quillmark {

namespace {

using NewStrings = std::vector<std::optional<std::string>>;

struct ImportCounts {
    std::uint64_t translated = 0;
    std::uint64_t fuzzy = 0;
};

// The strings of one PO file that replace the game's, by position.
struct PreparedStrings {
    const NewStrings& strings;
    std::size_t at = 0;
};

NewStringSource preparedSource(const NewStrings& strings)
{
    return sourceOver(
        std::make_unique<PreparedStrings>(PreparedStrings{strings}),
        [](PreparedStrings& prepared, const std::function<std::uint64_t()>&) -> std::optional<std::string_view> {
            const std::size_t at = prepared.at++;
            if (at >= prepared.strings.size() || !prepared.strings[at]) {
                return std::nullopt;
            }
            return std::string_view(*prepared.strings[at]);
        },
        [](PreparedStrings& prepared) { prepared.at = 0; });
}

// One PO file against the strings it translates.
class PoFileImport {
public:
    PoFileImport(const PoSource& source, const std::vector<std::string>& old, std::uint32_t firstId,
                 const RunSettings& settings, const PoSettings& po)
        : source_(source), old_(old), firstId_(firstId), settings_(settings), po_(po),
          fresh_(old.size())
    {
    }

    void read(ImportCounts& counts)
    {
        std::set<std::uint32_t> seen;
        for (const PoEntry& entry : readPoFile(source_)) {
            if (entry.obsolete || entry.isHeader()) {
                continue;
            }
            const std::size_t index = indexOf(entry, seen);
            if (entry.idPlural) {
                fail(entry.keyLine, entry, "a plural entry; the game has no plural forms");
            }
            const std::string& translation = entry.translations.front();
            if (translation.empty()) {
                continue;
            }
            if (entry.hasFlag("fuzzy")) {
                ++counts.fuzzy;
                continue;
            }
            fresh_[index] = convert(entry, translation);
            ++counts.translated;
        }
    }

    const NewStrings& strings() const { return fresh_; }

private:
    [[noreturn]] void fail(std::uint64_t line, const PoEntry& entry, const std::string& what) const
    {
        std::string detail = source_.path + formatMessage(", line %llu", static_cast<unsigned long long>(line));
        if (entry.context) {
            detail += ", " + *entry.context;
        }
        throw DetailedError(formatMessage("Bad PO file %s", source_.name.c_str()), detail + ": " + what);
    }

    std::size_t indexOf(const PoEntry& entry, std::set<std::uint32_t>& seen) const
    {
        if (!entry.context) {
            fail(entry.keyLine, entry, "an entry without msgctxt; the string id is its key");
        }
        std::uint32_t id = 0;
        if (!parseStringIdKey(*entry.context, id) || id < firstId_ || id - firstId_ >= old_.size() ||
            old_[id - firstId_].empty()) {
            fail(entry.keyLine, entry, "names no string of this file");
        }
        if (!seen.insert(id).second) {
            fail(entry.keyLine, entry, "a second entry with this key");
        }
        return id - firstId_;
    }

    std::string convert(const PoEntry& entry, const std::string& translation) const
    {
        const std::uint64_t line = entry.translationLine;
        if (translation.find('\n') != std::string::npos) {
            fail(line, entry, "the translation holds a line break");
        }
        if (translation.find('\0') != std::string::npos) {
            fail(line, entry, "the translation holds a zero byte");
        }
        GameTextFromUtf8 converted = utf8ToGameText(translation, settings_.maps.textToGame, *po_.page);
        if (converted.notUtf8) {
            fail(line, entry, "the translation is not UTF-8");
        }
        if (converted.uncarried) {
            std::string character;
            appendUtf8(character, *converted.uncarried);
            fail(line, entry,
                 std::string(formatMessage("code page %d has no character %s", po_.page->number,
                                           describeCharacter(*converted.uncarried).c_str())) +
                     " (" + character + ")");
        }
        if (converted.gameText.size() > stringBufferSize - 1) {
            fail(line, entry,
                 formatMessage("the translation is %llu bytes long in the game; at most 1023 fit",
                               static_cast<unsigned long long>(converted.gameText.size())));
        }
        return std::move(converted.gameText);
    }

    PoSource source_;
    const std::vector<std::string>& old_;
    std::uint32_t firstId_;
    const RunSettings& settings_;
    const PoSettings& po_;
    NewStrings fresh_;
};

NewStringSourceOpener preparedOpener(const NewStrings& strings)
{
    return [&strings] { return preparedSource(strings); };
}

PoSource poSourceOf(const RunSettings& settings, const char* textFileName)
{
    const std::string name = poFileNameOf(textFileName);
    return PoSource{name, settings.outputPath(name)};
}

} // namespace

void importPoFiles(const RunSettings& settings, const PoSettings& po)
{
    const GameProfile& profile = *settings.profile;
    const GameStrings strings = readGameStrings(settings);
    ImportCounts counts;
    PoFileImport game(poSourceOf(settings, profile.gameTextFileName), strings.gameFile, 0, settings, po);
    game.read(counts);
    PoFileImport resources(poSourceOf(settings, profile.resourceTextFileName), strings.resources,
                           firstResourceStringId, settings, po);
    resources.read(counts);

    // Both copies are complete before either file is replaced, as in the text import.
    ReplacementSet replacements(tempFileRegistry());
    replacements.keepJournal(journalPathIn(settings.gameDir));
    writeGameTextsCopy(settings, preparedOpener(game.strings()), replacements);
    writeResourceTextsCopy(settings, preparedOpener(resources.strings()), replacements);
    replacements.commit();

    const std::uint64_t all = strings.gameFile.size() + strings.resources.size();
    printLine(formatMessage("%llu strings translated, %llu kept, %llu fuzzy (kept)",
                            static_cast<unsigned long long>(counts.translated),
                            static_cast<unsigned long long>(all - counts.translated - counts.fuzzy),
                            static_cast<unsigned long long>(counts.fuzzy)));
}

} // namespace quillmark
