// The PO reader on the forms gettext writes, and its messages for files it cannot read.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "texttool/base/detailedError.h"
#include "texttool/po/poReader.h"

namespace po_test {

namespace {

using quillmark::PoEntry;

// The first name shows up in the error's what() text, the second in its detail, before the line
// number.
const quillmark::PoSource source{"GAMEPC.po", "out/GAMEPC.po"};

// Gives the tests one pair of source names, so the expected error details can be written out in
// full. Text that cannot be read makes it throw quillmark::DetailedError.
std::vector<PoEntry> read(const std::string& text)
{
    return quillmark::readPoText(text, source);
}

// Line numbers count from 1. keyLine is the line of msgctxt, 8, not that of msgid, and
// translationLine is the line of msgstr, 12.
TEST(PoReader, ReadsEveryKindOfLine)
{
    const std::vector<PoEntry> entries = read("# translator\n"
                                              "#. TEXT01\n"
                                              "#: here:1\n"
                                              "#, fuzzy, c-format\n"
                                              "#| msgctxt \"0x0001\"\n"
                                              "#| msgid \"old\"\n"
                                              "#| \" text\"\n"
                                              "msgctxt \"0x8000\"\n"
                                              "msgid \"\"\n"
                                              "\"two \"\n"
                                              "\"parts\"\n"
                                              "msgstr \"zwei Teile\"\n");
    // An ASSERT, because the lines below index entries[0], which must not happen on an empty
    // vector.
    ASSERT_EQ(entries.size(), 1u);
    const PoEntry& e = entries[0];
    EXPECT_EQ(e.translatorComments, std::vector<std::string>{"translator"});
    EXPECT_EQ(e.extractedComments, std::vector<std::string>{"TEXT01"});
    EXPECT_EQ(e.references, std::vector<std::string>{"here:1"});
    EXPECT_EQ(e.flags, (std::vector<std::string>{"fuzzy", "c-format"}));
    EXPECT_EQ(e.previousContext, "0x0001");
    // The pieces "old" and " text" are joined with nothing between them, so the space has to stand
    // inside the quotes.
    EXPECT_EQ(e.previousId, "old text");
    EXPECT_EQ(e.context, "0x8000");
    EXPECT_EQ(e.id, "two parts");
    EXPECT_EQ(e.translations, std::vector<std::string>{"zwei Teile"});
    EXPECT_EQ(e.keyLine, 8u);
    EXPECT_EQ(e.translationLine, 12u);
    EXPECT_FALSE(e.obsolete);
}

TEST(PoReader, TakesEveryEscape)
{
    const std::vector<PoEntry> entries =
        read("msgid \"\\a\\b\\f\\n\\r\\t\\v\\\\\\\"\\101\\7\\0101\\x42\\x4a\"\nmsgstr \"\"\n");
    ASSERT_EQ(entries.size(), 1u);
    // An octal escape takes at most three digits: \0101 is \010, a backspace, and then the
    // character 1. \7 ends after one digit, at the next backslash.
    EXPECT_EQ(entries[0].id, std::string("\a\b\f\n\r\t\v\\\"A\a\b"
                                         "1BJ"));
}

// The mark's three bytes before the first msgctxt must not hide that keyword, and no carriage
// return may end up in a value. #~| gives the previous msgid of an obsolete entry; its msgstr
// pieces "" and "weg" join to weg.
TEST(PoReader, ObsoleteEntriesCrLfAndByteOrderMark)
{
    const std::vector<PoEntry> entries =
        read("\xEF\xBB\xBFmsgctxt \"0x0001\"\r\nmsgid \"a\"\r\nmsgstr \"b\"\r\n\r\n"
             "#~| msgid \"older\"\r\n#~ msgctxt \"0x0002\"\r\n#~ msgid \"gone\"\r\n"
             "#~ msgstr \"\"\r\n#~ \"weg\"\r\n");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].context, "0x0001");
    EXPECT_EQ(entries[0].translations[0], "b");
    EXPECT_TRUE(entries[1].obsolete);
    EXPECT_EQ(entries[1].previousId, "older");
    EXPECT_EQ(entries[1].translations[0], "weg");
}

// A line break between tokens means no more than a space: "k" belongs to the msgctxt above it, "a"
// "b" on one line join to ab, and the entry with msgid p starts without a blank line before it.
TEST(PoReader, KeywordsAndStringsAreTokens)
{
    const std::vector<PoEntry> entries =
        read("msgctxt\n\"k\" msgid \"a\" \"b\"\n  msgstr   \"c\"  # note\n"
             "msgid \"p\"\nmsgid_plural \"q\"\nmsgstr[0] \"r\"\nmsgstr[1] \"s\"\n");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].context, "k");
    EXPECT_EQ(entries[0].id, "ab");
    EXPECT_EQ(entries[1].idPlural, "q");
    EXPECT_EQ(entries[1].translations, (std::vector<std::string>{"r", "s"}));
}

// Rules of gettext's own reader, found by comparing the two (gettextDifferentialTest.cpp).
TEST(PoReader, KeepsTheRulesOfGettextsReader)
{
    const std::vector<PoEntry> entries =
        read("#, fuzzy\n#, c-format\nmsgid \"a\\\nb\"\nmsgstr \"x\\0y\" \"z\"\n");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].flags, std::vector<std::string>{"c-format"}); // the later line replaces
    EXPECT_EQ(entries[0].id, "ab");                                    // backslash-newline joins
    EXPECT_EQ(entries[0].translations[0], "xz");                       // \0 ends its piece
    EXPECT_EQ(entries[0].translationLine, 5u);
}

TEST(PoReader, BadFilesNameTheLine)
{
    struct Case {
        std::string name;
        std::string text;
        std::string detail;
    };
    const std::vector<Case> cases = {
        {"UnknownEscape", "msgid \"\\q\"\nmsgstr \"\"\n",
         "out/GAMEPC.po, line 1: unknown escape \\q"},
        {"OpenString", "msgid \"a\"\nmsgstr \"b\n",
         "out/GAMEPC.po, line 2: string without its closing quote"},
        {"NoMsgstr", "msgid \"a\"\n\nmsgid \"b\"\nmsgstr \"\"\n",
         "out/GAMEPC.po, line 3: expected msgstr, found keyword msgid"},
        {"StringAlone", "\"a\"\n", "out/GAMEPC.po, line 1: string without a keyword"},
        {"KeywordWithoutString", "msgid\nmsgstr \"\"\n",
         "out/GAMEPC.po, line 1: keyword msgid without a string"},
        {"Duplicate", "msgid \"a\"\nmsgstr \"\"\n\nmsgid \"a\"\nmsgstr \"x\"\n",
         "out/GAMEPC.po, line 4: an entry with this msgctxt and msgid comes twice"},
        {"PluralOutOfOrder", "msgid \"a\"\nmsgid_plural \"b\"\nmsgstr[1] \"x\"\n",
         "out/GAMEPC.po, line 3: plural form has the wrong index"},
        {"MixedObsolete", "#~ msgid \"a\"\nmsgstr \"x\"\n",
         "out/GAMEPC.po, line 2: an entry mixes obsolete and current lines"},
        {"NotUtf8", "msgid \"a\"\nmsgstr \"\xE4\"\n",
         "out/GAMEPC.po, line 2: bytes that are not UTF-8"},
        {"OtherCharset", "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n",
         "out/GAMEPC.po, line 1: the header names the charset iso-8859-1; only UTF-8 is read"},
        {"StrayCharacter", "msgid \"a\"\nmsgstr \"b\"\n@\n",
         "out/GAMEPC.po, line 3: unexpected character 0x40"},
        {"ObsoleteDuplicate", "msgid \"a\"\nmsgstr \"\"\n\n#~ msgid \"a\"\n#~ msgstr \"x\"\n",
         "out/GAMEPC.po, line 4: an entry with this msgctxt and msgid comes twice"},
        {"ContextSeparator", "msgid \"a\"\nmsgstr \"\\004\"\n",
         "out/GAMEPC.po, line 2: the byte 0x04 in a string (gettext joins msgctxt and msgid with it)"},
        {"PreviousWithoutMsgid", "#| msgctxt \"k\"\nmsgid \"a\"\nmsgstr \"\"\n",
         "out/GAMEPC.po, line 2: #| lines need a #| msgid"},
        {"MarkCarriedByAComment", "#|#x\nmsgid \"a\"\nmsgstr \"b\"\n",
         "out/GAMEPC.po, line 3: #| lines must come right before msgctxt or msgid"},
        {"LineAfterAJoin", "msgid \"a\\\nb\"\nmsgstr \"\\q\"\n",
         "out/GAMEPC.po, line 3: unknown escape \\q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            read(c.text);
            // Reached only when nothing was thrown; without it such a case would pass unseen. The
            // failure is not fatal, so the cases after it still run.
            ADD_FAILURE() << "read without error";
        } catch (const quillmark::DetailedError& error) {
            EXPECT_STREQ(error.what(), "Bad PO file GAMEPC.po");
            EXPECT_EQ(error.detail(), c.detail);
        }
    }
}

} // namespace

} // namespace po_test

namespace po_test {
namespace {

// Each mark used to cost a call of its own: 30,000 of them ran out of stack.
TEST(PoReader, AnyNumberOfMarksOnOneLine)
{
    std::string marks;
    for (int n = 0; n < 200000; ++n) {
        marks += "#~";
    }
    // The second line needs its own mark, or the entry would mix obsolete and current lines, which
    // is an error.
    const std::vector<PoEntry> entries = read(marks + " msgid \"a\"\n#~ msgstr \"b\"\n");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].obsolete);
    EXPECT_EQ(entries[0].translations, std::vector<std::string>{"b"});
}

// In "b\0c" "d" the c is lost and the d kept, which gives bd, and the flag records the loss. The
// second entry checks that the flag does not carry over to the next one.
TEST(PoReader, AZeroByteEndsATranslationAndIsTold)
{
    const std::vector<PoEntry> entries =
        read("msgid \"a\"\nmsgstr \"b\\0c\" \"d\"\n\nmsgid \"e\"\nmsgstr \"f\"\n");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].translations, std::vector<std::string>{"bd"});
    EXPECT_TRUE(entries[0].translationCutAtZero);
    EXPECT_FALSE(entries[1].translationCutAtZero);
}

} // namespace
} // namespace po_test
