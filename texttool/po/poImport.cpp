/*
 * Turns the two PO files into replacement strings for the game file and the archive. Each
 * PoFileImport reads its file on construction, gives its header values to the shared checks, and
 * then fills one slot per game string in translate. The header checks must come first, since they
 * settle the code page that the character map needs for converting. Both objects report into one
 * ProblemList, and its throwIfAny stands between all checking and the first write.
 */
#include "texttool/po/poImport.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "texttool/base/console.h"
#include "texttool/base/messages.h"
#include "texttool/base/problemList.h"
#include "texttool/base/replacementJournal.h"
#include "texttool/base/stringReads.h"
#include "texttool/base/tempFiles.h"
#include "texttool/gamedata/gameStrings.h"
#include "texttool/gamedata/gameTextsCopy.h"
#include "texttool/po/poCharacters.h"
#include "texttool/po/poHeader.h"
#include "texttool/po/poHeaderChecks.h"
#include "texttool/po/poNames.h"
#include "texttool/po/poReader.h"

namespace quillmark {

namespace {

struct ImportCounts {
    std::uint64_t translated = 0;
    std::uint64_t fuzzy = 0;
};

// One PO file against the strings it translates. Every problem goes into the list, and the
// file goes on being checked after it.
class PoFileImport {
public:
    // Keeps references to old and problems, so both must outlive the object. fresh_ starts with
    // one empty slot per game string.
    PoFileImport(const PoSource& source, const std::vector<std::string>& old, std::uint32_t firstId,
                 ProblemList& problems)
        : source_(source), old_(old), firstId_(firstId), problems_(problems), fresh_(old.size())
    {
        try {
            entries_ = readPoFile(source_);
        } catch (const std::runtime_error& error) {
            // A file that fails to read leaves entries_ empty and header_ null; the later steps
            // then find nothing to do for it, and the other file is still checked.
            problems_.add(error);
        }
        for (const PoEntry& entry : entries_) {
            if (entry.isHeader()) {
                // Points into entries_, which must therefore not change after this loop.
                header_ = &entry;
            }
        }
    }

    const std::string& name() const { return source_.name; }

    // The value of a header field, or nothing.
    std::optional<std::string> headerValue(std::string_view field) const
    {
        return header_ != nullptr ? headerField(*header_, field) : std::nullopt;
    }

    // A problem of the header as a whole.
    void headerProblem(const std::string& what)
    {
        problem(header_ != nullptr ? header_->keyLine : 1, nullptr, what);
    }

    void translate(const PoCharacterMap& characters, const std::string& language,
                   ImportCounts& counts)
    {
        std::set<std::uint32_t> seen;
        for (const PoEntry& entry : entries_) {
            if (entry.obsolete || entry.isHeader()) {
                continue;
            }
            // The key is checked before anything that may skip the entry, so a wrong or repeated
            // key is told even on an untranslated or fuzzy entry.
            const std::optional<std::size_t> index = indexOf(entry, seen);
            if (!index) {
                continue;
            }
            if (entry.idPlural) {
                problem(entry.keyLine, &entry, "a plural entry; the game has no plural forms");
                continue;
            }
            const std::string& translation = entry.translations.front();
            // A msgstr that starts with "\0" reads as empty too; the second test sends it on to
            // convert, which reports it, instead of passing it as untranslated.
            if (translation.empty() && !entry.translationCutAtZero) {
                continue;
            }
            // Stands after the empty test, so a fuzzy entry without text counts as kept, not as
            // fuzzy. The text of a fuzzy entry is not converted, and its characters and length go
            // unchecked.
            if (entry.hasFlag("fuzzy")) {
                ++counts.fuzzy;
                continue;
            }
            // The slot stays empty when convert reports a problem.
            fresh_[*index] = convert(entry, translation, old_[*index], characters, language);
            counts.translated += fresh_[*index] ? 1 : 0;
        }
    }

    const NewStringList& strings() const { return fresh_; }

private:
    void problem(std::uint64_t line, const PoEntry* entry, const std::string& what)
    {
        std::optional<std::string_view> key;
        if (entry != nullptr && entry->context) {
            key = *entry->context;
        }
        problems_.add(poFileError(source_, line, key, what));
    }

    // Turns the msgctxt into an index into old_ and fresh_, or reports why it can't. With firstId_
    // 0x8000 the key "0x8004" gives index 4, while "0x0004" is refused as below the range.
    std::optional<std::size_t> indexOf(const PoEntry& entry, std::set<std::uint32_t>& seen)
    {
        if (!entry.context) {
            problem(entry.keyLine, &entry, "an entry without msgctxt; the string id is its key");
            return std::nullopt;
        }
        std::uint32_t id = 0;
        // The order of the tests matters: the ids are unsigned, so the subtraction would wrap for
        // an id below firstId_, and the index must be in range before old_ is read.
        if (!parseStringIdKey(*entry.context, id) || id < firstId_ ||
            id - firstId_ >= old_.size() || old_[id - firstId_].empty()) {
            problem(entry.keyLine, &entry, "names no string of this file");
            return std::nullopt;
        }
        // Keys are compared as numbers. The first entry holds the key even when it is untranslated
        // or fuzzy.
        if (!seen.insert(id).second) {
            problem(entry.keyLine, &entry, "a second entry with this key");
            return std::nullopt;
        }
        return id - firstId_;
    }

    // Gives the translation in the game's bytes, or nothing after reporting the first problem
    // found; an entry gets at most one message from here.
    std::optional<std::string> convert(const PoEntry& entry, const std::string& translation,
                                       const std::string& current, const PoCharacterMap& characters,
                                       const std::string& language)
    {
        const std::uint64_t line = entry.translationLine;
        if (translation.find('\n') != std::string::npos) {
            problem(line, &entry, "the translation holds a line break");
            return std::nullopt;
        }
        if (entry.translationCutAtZero) {
            problem(line, &entry, "the translation holds a zero byte");
            return std::nullopt;
        }
        GameTextFromUtf8 converted = utf8ToGameText(translation, characters, current);
        if (converted.notUtf8) {
            problem(line, &entry, "the translation is not UTF-8");
            return std::nullopt;
        }
        if (converted.uncarried) {
            problem(line, &entry, characters.whyNoCode(*converted.uncarried, language));
            return std::nullopt;
        }
        // The limit is on the converted text, not on its UTF-8 form, and leaves one byte of the
        // buffer free: 1023 bytes pass, 1024 are refused. The message spells the number out, so it
        // must change along with stringBufferSize.
        if (converted.gameText.size() > stringBufferSize - 1) {
            problem(
                line, &entry,
                formatMessage("the translation is %llu bytes long in the game; at most 1023 fit",
                              static_cast<unsigned long long>(converted.gameText.size())));
            return std::nullopt;
        }
        return std::move(converted.gameText);
    }

    PoSource source_;
    const std::vector<std::string>& old_;
    std::uint32_t firstId_;
    ProblemList& problems_;
    std::vector<PoEntry> entries_;
    const PoEntry* header_ = nullptr;
    // Has the same indexes as old_; an empty slot means the string keeps the game's text.
    NewStringList fresh_;
};

PoSource poSourceOf(const RunSettings& settings, const char* textFileName)
{
    const std::string name = poFileNameOf(textFileName);
    return PoSource{name, settings.outputPath(name)};
}

// The header fields the checks shared with the export read.
std::vector<PoHeaderFacts> headerFactsOf(const std::vector<PoFileImport*>& files)
{
    std::vector<PoHeaderFacts> facts;
    for (const PoFileImport* file : files) {
        facts.push_back(PoHeaderFacts{file->name(), file->headerValue("Project-Id-Version"),
                                      file->headerValue("X-Code-Page")});
    }
    return facts;
}

} // namespace

void importPoFiles(const RunSettings& settings, const PoSettings& po, ImportMode mode)
{
    const GameProfile& profile = *settings.profile;
    const GameStrings strings = readKeyedGameStrings(settings);
    ProblemList problems;
    PoFileImport game(poSourceOf(settings, profile.gameTextFileName), strings.gameFile, 0,
                      problems);
    PoFileImport resources(poSourceOf(settings, profile.resourceTextFileName), strings.resources,
                           firstResourceStringId, problems);
    // The order here gives the index that the checks pass to the callback, so headerFactsOf must
    // get this same list.
    const std::vector<PoFileImport*> files{&game, &resources};
    // Only records the problem and returns, so the entries are still checked after a bad header.
    const PoHeaderProblem problem = [&](std::size_t i, const std::string& what) {
        files[i]->headerProblem(what);
    };
    checkPoGame(headerFactsOf(files), profile.game, problem);
    const PoCharacterMap characters(settings.maps.gameToText,
                                    agreedPoCodePage(po, headerFactsOf(files), problem));
    ImportCounts counts;
    game.translate(characters, po.language, counts);
    resources.translate(characters, po.language, counts);
    problems.throwIfAny();

    // Counts empty strings too, which end up among the kept. With 100 strings, 60 translated and 5
    // fuzzy, 35 are kept. The subtraction can't go below zero, because indexOf lets each string be
    // counted only once.
    const std::uint64_t all = strings.gameFile.size() + strings.resources.size();
    const char* summary =
        formatMessage("%llu strings translated, %llu kept, %llu fuzzy (kept)",
                      static_cast<unsigned long long>(counts.translated),
                      static_cast<unsigned long long>(all - counts.translated - counts.fuzzy),
                      static_cast<unsigned long long>(counts.fuzzy));
    if (mode == ImportMode::checkOnly) {
        printLine(std::string("No problems found: ") + summary + "; nothing was written");
        return;
    }
    // Copied before the writers run, so the line does not depend on how long formatMessage's
    // pointer stays good.
    const std::string line = summary;

    // Both copies are complete before either file is replaced, as in the text import.
    ReplacementSet replacements(tempFileRegistry());
    replacements.keepJournal(journalPathIn(settings.gameDir));
    writeGameTextsCopy(settings, game.strings(), replacements);
    writeResourceTextsCopy(settings, resources.strings(), replacements);
    // The summary is printed only after this, so an exception from a writer or from the commit
    // leaves it unprinted.
    replacements.commit();
    printLine(line);
}

} // namespace quillmark
