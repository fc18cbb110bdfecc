// The export's merge of the game's current strings into a team's PO file, in memory: each row
// of the merge's table, the header and the counts of the summary line.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "texttool/po/poHeader.h"
#include "texttool/po/poMerge.h"
#include "texttool/po/poReader.h"
#include "texttool/po/poTemplateHeader.h"
#include "texttool/po/poWriter.h"

namespace po_test {

namespace {

using quillmark::PoEntry;
using quillmark::PoMergeCounts;
using quillmark::TemplateString;

// Stands before the old entries of each table row. It has neither POT-Creation-Date nor
// X-Game-File-Strings, so the rows also pin what the merge does with fields the old file lacks:
// compare mergedHeader.
const std::string header =
    "msgid \"\"\nmsgstr \"\"\n\"Language: ru\\n\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n";

// The template's entry of string id with the game's text: a fresh comment and reference.
TemplateString gameString(std::uint32_t id, const std::string& text)
{
    // Room for any 32-bit id: %04X pads to at least four digits but never cuts, so the longest key
    // is "0x" plus eight digits plus the terminator, 11 bytes. Id 7 gives "0x0007".
    char key[16];
    std::snprintf(key, sizeof key, "0x%04X", static_cast<unsigned>(id));
    TemplateString string;
    string.id = id;
    string.gameText = text;
    string.entry.context = key;
    string.entry.id = text;
    string.entry.extractedComments = {"new context"};
    string.entry.references = {std::string("GAMEPC:") + key};
    // One empty translation marks the entry as untranslated; it is what comes out as msgstr ""
    // when a string is new.
    string.entry.translations.emplace_back();
    return string;
}

// Differs from the team's headers on purpose: the fuzzy flag and the empty Language must not reach
// a file that has its own header, while the date and the count of 9 are the values to look for in
// the merged text.
PoEntry templateHeaderEntry()
{
    PoEntry entry;
    entry.flags = {"fuzzy"};
    entry.translations = {
        "POT-Creation-Date: 2027-01-04 16:00+0000\nLanguage: \nX-Game-File-Strings: 9\n"};
    return entry;
}

// Text and counts of one merge, kept together so that a row can check both from a single run.
struct Merged {
    std::string text;
    PoMergeCounts counts;
};

// The old file's text merged with strings, written back; the game imports a translation as
// its own bytes.
Merged merged(const std::string& old, const std::vector<TemplateString>& strings)
{
    // Plain equality stands in for the game's text conversion. It decides the row
    // ImportedKeepsItsSource: the game's text is now "Privet", which equals the old msgstr, so the
    // entry counts as kept and its msgid stays "Hello" instead of turning fuzzy.
    const quillmark::ImportsAs importsAs =
        [](const std::string& text, const std::string& gameText) { return text == gameText; };
    quillmark::PoMergeResult result = quillmark::mergePoEntries(
        templateHeaderEntry(), strings,
        quillmark::readPoText(old, quillmark::PoSource{"OLD.po", "OLD.po"}), importsAs);
    std::ostringstream out;
    // The header opens the text, so no blank line comes before it; each later entry is written
    // with false and starts with one. That is why the expected entries begin with \n and
    // mergedHeader does not.
    quillmark::writePoEntry(out, result.header, true);
    for (const PoEntry& entry : result.entries) {
        quillmark::writePoEntry(out, entry, false);
    }
    return Merged{out.str(), result.counts};
}

// All four counts in one string, so a failed comparison shows the whole summary at once. The field
// added is printed as "new".
std::string countsOf(const PoMergeCounts& counts)
{
    return std::to_string(counts.kept) + " kept, " + std::to_string(counts.updated) + " updated, " +
           std::to_string(counts.added) + " new, " + std::to_string(counts.obsolete) + " obsolete";
}

// The old header after the merge: the template's date is inserted ahead of Language, and the
// team's Language stays. X-Game-File-Strings is not added, as the old header had none to refresh.
const std::string mergedHeader =
    "msgid \"\"\nmsgstr \"\"\n\"POT-Creation-Date: 2027-01-04 16:00+0000\\n\"\n"
    "\"Language: ru\\n\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n";

// Entries are matched by msgctxt, not by msgid: the last row has the right msgid but no key, so
// its translation turns obsolete and the string starts out new. Live entries come first, then the
// obsolete ones.
TEST(PoMerge, EachEntryAsTheGameStringOfItsKeySays)
{
    struct Case {
        std::string name;
        std::string oldEntries;
        std::vector<TemplateString> strings;
        std::string expectedEntries;
        std::string counts;
    };
    // The counts follow the outcome, not the match. A changed string with an empty msgstr counts
    // as new, since there is no translation to mark fuzzy. An untranslated entry whose string is
    // gone is dropped and not counted. Obsolete counts only entries that turn so in this merge:
    // with 0x0009 already obsolete and 0x0002 newly gone, the count is 1. A fuzzy entry that
    // already records a previous msgid keeps it, so "Hi" stays although the last source was
    // "Hello".
    const std::vector<Case> cases = {
        {"UntouchedKeepsTranslationFlagsAndTranslatorComments",
         "\n# Ivan: short!\n#. old context\n#, c-format\nmsgctxt \"0x0001\"\nmsgid \"Hello\"\nmsgstr \"Privet\"\n",
         {gameString(1, "Hello")},
         "\n# Ivan: short!\n#. new context\n#: GAMEPC:0x0001\n#, c-format\nmsgctxt \"0x0001\"\nmsgid \"Hello\"\n"
         "msgstr \"Privet\"\n",
         "1 kept, 0 updated, 0 new, 0 obsolete"},
        {"ImportedKeepsItsSource",
         "\nmsgctxt \"0x0001\"\nmsgid \"Hello\"\nmsgstr \"Privet\"\n",
         {gameString(1, "Privet")},
         "\n#. new context\n#: GAMEPC:0x0001\nmsgctxt \"0x0001\"\nmsgid \"Hello\"\nmsgstr \"Privet\"\n",
         "1 kept, 0 updated, 0 new, 0 obsolete"},
        {"UntranslatedAndFuzzyEntriesOfAnUnchangedStringStay",
         "\nmsgctxt \"0x0001\"\nmsgid \"Hello\"\nmsgstr \"\"\n"
         "\n#, fuzzy\n#| msgid \"Bye\"\nmsgctxt \"0x0002\"\nmsgid \"Bye!\"\nmsgstr \"Poka\"\n",
         {gameString(1, "Hello"), gameString(2, "Bye!")},
         "\n#. new context\n#: GAMEPC:0x0001\nmsgctxt \"0x0001\"\nmsgid \"Hello\"\nmsgstr \"\"\n"
         "\n#. new context\n#: GAMEPC:0x0002\n#, fuzzy\n#| msgid \"Bye\"\nmsgctxt \"0x0002\"\nmsgid \"Bye!\"\n"
         "msgstr \"Poka\"\n",
         "2 kept, 0 updated, 0 new, 0 obsolete"},
        {"ChangedTurnsFuzzyWithTheOldSource",
         "\n# Ivan\n#, c-format\nmsgctxt \"0x0001\"\nmsgid \"Hello\"\nmsgstr \"Privet\"\n",
         {gameString(1, "Hello!")},
         "\n# Ivan\n#. new context\n#: GAMEPC:0x0001\n#, fuzzy, c-format\n#| msgctxt \"0x0001\"\n#| msgid \"Hello\"\n"
         "msgctxt \"0x0001\"\nmsgid \"Hello!\"\nmsgstr \"Privet\"\n",
         "0 kept, 1 updated, 0 new, 0 obsolete"},
        {"FuzzyEntryKeepsTheSourceItWasTranslatedFrom",
         "\n#, fuzzy\n#| msgctxt \"0x0001\"\n#| msgid \"Hi\"\nmsgctxt \"0x0001\"\nmsgid \"Hello\"\nmsgstr \"Privet\"\n",
         {gameString(1, "Hello!")},
         "\n#. new context\n#: GAMEPC:0x0001\n#, fuzzy\n#| msgctxt \"0x0001\"\n#| msgid \"Hi\"\nmsgctxt \"0x0001\"\n"
         "msgid \"Hello!\"\nmsgstr \"Privet\"\n",
         "0 kept, 1 updated, 0 new, 0 obsolete"},
        {"UntranslatedChangedTakesTheNewSourceAndKeepsTheTranslatorsComments",
         "\n# ask the team\nmsgctxt \"0x0001\"\nmsgid \"Hello\"\nmsgstr \"\"\n",
         {gameString(1, "Hello!")},
         "\n# ask the team\n#. new context\n#: GAMEPC:0x0001\nmsgctxt \"0x0001\"\nmsgid \"Hello!\"\nmsgstr \"\"\n",
         "0 kept, 0 updated, 1 new, 0 obsolete"},
        {"NewStringGetsTheTemplatesEntry",
         "",
         {gameString(7, "Key")},
         "\n#. new context\n#: GAMEPC:0x0007\nmsgctxt \"0x0007\"\nmsgid \"Key\"\nmsgstr \"\"\n",
         "0 kept, 0 updated, 1 new, 0 obsolete"},
        {"GoneTranslatedTurnsObsoleteAndGoneUntranslatedIsDropped",
         "\n# Ivan\n#. old context\n#: GAMEPC:0x0002\nmsgctxt \"0x0002\"\nmsgid \"Door\"\nmsgstr \"Dver\"\n"
         "\nmsgctxt \"0x0003\"\nmsgid \"Lamp\"\nmsgstr \"\"\n",
         {},
         "\n# Ivan\n#~ msgctxt \"0x0002\"\n#~ msgid \"Door\"\n#~ msgstr \"Dver\"\n",
         "0 kept, 0 updated, 0 new, 1 obsolete"},
        {"ObsoleteEntriesStayAtTheEndInTheFilesOrder",
         "\n#~ msgctxt \"0x0009\"\n#~ msgid \"Old\"\n#~ msgstr \"Staryi\"\n"
         "\nmsgctxt \"0x0002\"\nmsgid \"Door\"\nmsgstr \"Dver\"\n"
         "\nmsgctxt \"0x0001\"\nmsgid \"Hello\"\nmsgstr \"Privet\"\n",
         {gameString(1, "Hello")},
         "\n#. new context\n#: GAMEPC:0x0001\nmsgctxt \"0x0001\"\nmsgid \"Hello\"\nmsgstr \"Privet\"\n"
         "\n#~ msgctxt \"0x0009\"\n#~ msgid \"Old\"\n#~ msgstr \"Staryi\"\n"
         "\n#~ msgctxt \"0x0002\"\n#~ msgid \"Door\"\n#~ msgstr \"Dver\"\n",
         "1 kept, 0 updated, 0 new, 1 obsolete"},
        {"AStringThatComesBackRevivesItsObsoleteEntry",
         "\n#~ msgctxt \"0x0006\"\n#~ msgid \"Lamp\"\n#~ msgstr \"Lampa\"\n",
         {gameString(6, "Lamp")},
         "\n#. new context\n#: GAMEPC:0x0006\nmsgctxt \"0x0006\"\nmsgid \"Lamp\"\nmsgstr \"Lampa\"\n",
         "1 kept, 0 updated, 0 new, 0 obsolete"},
        {"AnObsoleteEntryThatAnUpdateWouldRepeatIsDropped",
         "\nmsgctxt \"0x0001\"\nmsgid \"Hello\"\nmsgstr \"Privet\"\n"
         "\n#~ msgctxt \"0x0001\"\n#~ msgid \"Hello!\"\n#~ msgstr \"Privet!\"\n",
         {gameString(1, "Hello!")},
         "\n#. new context\n#: GAMEPC:0x0001\n#, fuzzy\n#| msgctxt \"0x0001\"\n#| msgid \"Hello\"\nmsgctxt \"0x0001\"\n"
         "msgid \"Hello!\"\nmsgstr \"Privet\"\n",
         "0 kept, 1 updated, 0 new, 0 obsolete"},
        {"EntriesWithoutAKeyOfTheGameAreNotMatched",
         "\nmsgid \"Hello\"\nmsgstr \"Privet\"\n",
         {gameString(1, "Hello")},
         "\n#. new context\n#: GAMEPC:0x0001\nmsgctxt \"0x0001\"\nmsgid \"Hello\"\nmsgstr \"\"\n"
         "\n#~ msgid \"Hello\"\n#~ msgstr \"Privet\"\n",
         "0 kept, 0 updated, 1 new, 1 obsolete"},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message; the checks below are EXPECT, so the remaining rows
        // still run.
        SCOPED_TRACE(c.name);
        const Merged result = merged(header + c.oldEntries, c.strings);
        // Compares the whole text, so the order of entries, the blank lines and any leftover entry
        // count too.
        EXPECT_EQ(result.text, mergedHeader + c.expectedEntries);
        EXPECT_EQ(countsOf(result.counts), c.counts);
    }
}

// Mostly merges with no strings, so that the output is the header alone.
TEST(PoMerge, TheHeaderIsTheFilesWithTheTemplatesDateAndStringCount)
{
    // Here the count field exists, so 8 becomes 9 in its place, and the missing date goes between
    // Project-Id-Version and Language. The translator comment above the header is kept.
    const std::string old =
        "# the team's header\nmsgid \"\"\nmsgstr \"\"\n\"Project-Id-Version: Simon\\n\"\n"
        "\"Language: ru\\n\"\n\"X-Game-File-Strings: 8\\n\"\n";
    EXPECT_EQ(merged(old, {}).text,
              "# the team's header\nmsgid \"\"\nmsgstr \"\"\n\"Project-Id-Version: Simon\\n\"\n"
              "\"POT-Creation-Date: 2027-01-04 16:00+0000\\n\"\n\"Language: ru\\n\"\n"
              "\"X-Game-File-Strings: 9\\n\"\n");
    // A date that is already there is replaced where it stands, not added a second time.
    const std::string dated =
        "msgid \"\"\nmsgstr \"\"\n\"POT-Creation-Date: 2026-01-01 10:00+0000\\n\"\n\"Language: ru\\n\"\n";
    EXPECT_EQ(
        merged(dated, {}).text,
        "msgid \"\"\nmsgstr \"\"\n\"POT-Creation-Date: 2027-01-04 16:00+0000\\n\"\n\"Language: ru\\n\"\n");
    // A file without a header gets a new translation's: the template's, not fuzzy; an obsolete
    // entry without msgctxt and msgid would repeat it and is dropped (found by fuzzing).
    EXPECT_EQ(
        merged("#~ msgid \"\"\n#~ msgstr \"alt\"\n", {}).text,
        "msgid \"\"\nmsgstr \"\"\n\"POT-Creation-Date: 2027-01-04 16:00+0000\\n\"\n\"Language: \\n\"\n"
        "\"X-Game-File-Strings: 9\\n\"\n");
    // A missing header does not hinder the matching: 0x0001 still finds its entry and keeps "b".
    EXPECT_EQ(
        merged("msgctxt \"0x0001\"\nmsgid \"a\"\nmsgstr \"b\"\n", {gameString(1, "a")}).text,
        "msgid \"\"\nmsgstr \"\"\n\"POT-Creation-Date: 2027-01-04 16:00+0000\\n\"\n\"Language: \\n\"\n"
        "\"X-Game-File-Strings: 9\\n\"\n"
        "\n#. new context\n#: GAMEPC:0x0001\nmsgctxt \"0x0001\"\nmsgid \"a\"\nmsgstr \"b\"\n");
}

TEST(PoMerge, HeaderFieldsAreReadAndSetInPlace)
{
    PoEntry entry;
    entry.translations = {
        "Project-Id-Version: Simon\nReport-Msgid-Bugs-To: team\nX-Code-Page:  1251\n"};
    // The field has two spaces after its colon; the value is read without them.
    EXPECT_EQ(quillmark::headerField(entry, "X-Code-Page"), "1251");
    // An absent field gives nullopt, which sets it apart from one that is present but empty.
    EXPECT_EQ(quillmark::headerField(entry, "Language"), std::nullopt);
    // A missing date is not appended at the end: it lands after Report-Msgid-Bugs-To and before
    // X-Code-Page.
    quillmark::setHeaderField(entry, "POT-Creation-Date", "now");
    // An existing field keeps its position, and its line is rewritten with a single space after
    // the colon.
    quillmark::setHeaderField(entry, "X-Code-Page", "1250");
    EXPECT_EQ(
        entry.translations[0],
        "Project-Id-Version: Simon\nReport-Msgid-Bugs-To: team\nPOT-Creation-Date: now\nX-Code-Page: 1250\n");
    // An empty header, and one whose last field has no line end (found by fuzzing).
    PoEntry empty;
    empty.translations = {""};
    quillmark::setHeaderField(empty, "POT-Creation-Date", "now");
    EXPECT_EQ(empty.translations[0], "POT-Creation-Date: now\n");
    PoEntry unended;
    unended.translations = {"Project-Id-Version: Simon"};
    // The open last line must be ended first, or the new field would run into the value before it
    // and be lost as a field of its own.
    quillmark::setHeaderField(unended, "POT-Creation-Date", "now");
    EXPECT_EQ(unended.translations[0], "Project-Id-Version: Simon\nPOT-Creation-Date: now\n");
}

} // namespace

} // namespace po_test
