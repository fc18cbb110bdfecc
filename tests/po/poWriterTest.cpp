// The PO writer: gettext's layout, wrapping at 79 columns, and what it writes reads back.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "texttool/po/poReader.h"
#include "texttool/po/poWriter.h"

namespace po_test {

namespace {

using quillmark::PoEntry;

std::string written(const PoEntry& entry)
{
    std::ostringstream out;
    quillmark::writePoEntry(out, entry, true);
    return out.str();
}

PoEntry entryWith(std::string context, std::string id, std::string translation)
{
    PoEntry entry;
    entry.context = std::move(context);
    entry.id = std::move(id);
    entry.translations.push_back(std::move(translation));
    return entry;
}

TEST(PoWriter, WritesCommentsThenKeywords)
{
    PoEntry entry = entryWith("0x8000", "Tsch\xC3\xBC\xC3\x9F \"du\"\t!", "");
    entry.extractedComments = {"TEXT01", "voice: 00017"};
    entry.flags = {"fuzzy"};
    EXPECT_EQ(written(entry), "#. TEXT01\n"
                              "#. voice: 00017\n"
                              "#, fuzzy\n"
                              "msgctxt \"0x8000\"\n"
                              "msgid \"Tsch\xC3\xBC\xC3\x9F \\\"du\\\"\\t!\"\n"
                              "msgstr \"\"\n");
}

TEST(PoWriter, LongAndMultiLineStringsStartEmptyAndBreakAfterSpaces)
{
    const std::string words =
        "aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff ggggggggg hhhhhhhhh";
    EXPECT_EQ(written(entryWith("0x0001", words, "")),
              "msgctxt \"0x0001\"\n"
              "msgid \"\"\n"
              "\"aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff ggggggggg \"\n"
              "\"hhhhhhhhh\"\n"
              "msgstr \"\"\n");
    EXPECT_EQ(written(entryWith("0x0002", "one\ntwo\n", "")),
              "msgctxt \"0x0002\"\nmsgid \"\"\n\"one\\n\"\n\"two\\n\"\nmsgstr \"\"\n");
    EXPECT_EQ(written(entryWith("0x0003", "end\n", "")),
              "msgctxt \"0x0003\"\nmsgid \"end\\n\"\nmsgstr \"\"\n");
}

// As gettext wraps, a line breaks only after the last space of a run, even where the run
// reaches past the column.
TEST(PoWriter, ARunOfSpacesStaysWholeAtTheEndOfItsLine)
{
    const std::string text = std::string(75, 'a') + "   " + std::string(10, 'b');
    EXPECT_EQ(written(entryWith("0x0007", text, "")), "msgctxt \"0x0007\"\n"
                                                      "msgid \"\"\n"
                                                      "\"" +
                                                          std::string(75, 'a') +
                                                          "   \"\n"
                                                          "\"" +
                                                          std::string(10, 'b') +
                                                          "\"\n"
                                                          "msgstr \"\"\n");
}

// Found by the fuzz target: an escape may put a byte into a string that is no UTF-8, and the
// file written from it must still read back.
// Where msgcat breaks a long string besides after spaces, and where it does not.
TEST(PoWriter, LongStringsBreakWhereGettextsToolsBreakThem)
{
    const std::string e70(70, 'e');
    struct Case {
        std::string name;
        std::string id;
        std::string written;
    };
    const std::vector<Case> cases = {
        {"AfterAHyphen", e70 + " xy-zzzzzz fff", "\"" + e70 + " xy-\"\n\"zzzzzz fff\"\n"},
        {"AfterASlash", e70 + " xy/zzzzzz fff", "\"" + e70 + " xy/\"\n\"zzzzzz fff\"\n"},
        {"NotBeforeACommaAfterSpaces", e70 + "ee , zzzzzz fff",
         "\"" + e70 + "ee , \"\n\"zzzzzz fff\"\n"},
        {"NotBeforeAnEllipsis",
         e70 + " abcde.\xE2\x80\xA6"
               "fgh",
         "\"" + e70 +
             " \"\n\"abcde.\xE2\x80\xA6"
             "fgh\"\n"},
        {"BeforeAnEscapeAfterACurrencySign", e70 + " \xE2\x82\xAC\t\t\tx",
         "\"" + e70 + " \xE2\x82\xAC\"\n\"\\t\\t\\tx\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(written(entryWith("0x0001", c.id, "")),
                  "msgctxt \"0x0001\"\nmsgid \"\"\n" + c.written + "msgstr \"\"\n");
    }
    // With no place to break, a string stays on its keyword's line however long it is.
    const std::string unbroken(90, 'u');
    EXPECT_EQ(written(entryWith("0x0002", unbroken, "")),
              "msgctxt \"0x0002\"\nmsgid \"" + unbroken + "\"\nmsgstr \"\"\n");
}

TEST(PoWriter, BytesThatAreNotUtf8BecomeOctalEscapes)
{
    const std::string text = "msgid \"a\"\nmsgstr \"\\x84\\1196x\"\n";
    const std::vector<PoEntry> entries = quillmark::readPoText(text, {"X.po", "X.po"});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].translations[0], "\x84\t96x");
    const std::string out = written(entries[0]);
    EXPECT_EQ(out, "msgid \"a\"\nmsgstr \"\\204\\t96x\"\n");
    EXPECT_EQ(quillmark::readPoText(out, {"X.po", "X.po"})[0].translations,
              entries[0].translations);
}

// Found by the fuzz target: a backslash before a line feed joins two lines, so a comment or a
// flag that ends in a backslash must end its line in CR LF to read back as it was.
TEST(PoWriter, CommentsAndFlagsEndingInABackslashReadBackAsTheyWere)
{
    PoEntry entry = entryWith("0x0006", "a", "b");
    entry.translatorComments = {"path C:\\"};
    entry.extractedComments = {"ends in \\", "next"};
    entry.references = {"x.c:1\\"};
    entry.flags = {"fuzzy", "odd\\"};
    const std::string out = written(entry);
    EXPECT_NE(out.find("#. ends in \\\r\n#. next\n"), std::string::npos) << out;
    const std::vector<PoEntry> again = quillmark::readPoText(out, {"X.po", "X.po"});
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].translatorComments, entry.translatorComments);
    EXPECT_EQ(again[0].extractedComments, entry.extractedComments);
    EXPECT_EQ(again[0].references, entry.references);
    EXPECT_EQ(again[0].flags, entry.flags);
}

TEST(PoWriter, WrittenEntriesReadBack)
{
    std::string every;
    for (int byte = 1; byte < 128; ++byte) {
        if (byte != 4) { // gettext keeps 0x04 to itself
            every += static_cast<char>(byte);
        }
    }
    every += "\xC3\xA4\xE2\x82\xAC   " + std::string(200, 'x') + " y";
    PoEntry obsolete = entryWith("0x0005", "gone", "weg");
    obsolete.obsolete = true;
    obsolete.previousId = "older";
    const std::vector<PoEntry> entries = {entryWith("0x0004", every, every), obsolete};
    std::ostringstream out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        quillmark::writePoEntry(out, entries[i], i == 0);
    }
    const std::vector<PoEntry> again = quillmark::readPoText(out.str(), {"X.po", "X.po"});
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].id, every);
    EXPECT_EQ(again[0].translations[0], every);
    EXPECT_TRUE(again[1].obsolete);
    EXPECT_EQ(again[1].previousId, "older");
    EXPECT_EQ(again[1].translations[0], "weg");
}

} // namespace

} // namespace po_test
