/*
 * Builds a list of small PO texts in memory, each paired with a file name. All but no-header.po
 * carry the same header entry and differ in what follows it, from plain entries to malformed ones.
 * The last two are derived from entries already in the list: one gets CR LF line ends, the other a
 * byte-order mark in front.
 */
#include "fuzz/poSeeds.h"

#include <string>

namespace fuzzing {

namespace {

// Ends without a blank line, so the texts built on it begin with a line feed of their own. The
// doubled backslashes put a backslash and an n into the file, not a line end.
const char* const header = "msgid \"\"\n"
                           "msgstr \"\"\n"
                           "\"Project-Id-Version: Simon the Sorcerer\\n\"\n"
                           "\"MIME-Version: 1.0\\n\"\n"
                           "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                           "\"Content-Transfer-Encoding: 8bit\\n\"\n";

// Puts a carriage return before each line feed, so three lines grow by three bytes. A CR LF pair
// already in the text would become CR CR LF, so pass plain line feeds.
std::string withCrLf(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

} // namespace

std::vector<Seed> poSeeds()
{
    // A std::string, because + cannot join a char pointer and a literal.
    const std::string h = header;
    std::vector<Seed> seeds = {
        {"header-only.po", h},
        {"plain.po",
         h + "\n#. TEXT01\n#. voice: 00017\nmsgctxt \"0x8000\"\nmsgid \"Hallo, ich bin Simon.\"\n"
             "msgstr \"Hello, I am Simon.\"\n"},
        {"comments.po",
         h + "\n# translator\n#\n#. extracted\n#: file.c:12 other.c:3\n#, fuzzy, c-format\n"
             "#| msgctxt \"0x0001\"\n#| msgid \"old\"\nmsgctxt \"0x0001\"\nmsgid \"new %d\"\n"
             "msgstr \"neu %d\"\n"},
        {"continued.po",
         h + "\nmsgctxt \"0x0002\"\nmsgid \"\"\n\"first line\\n\"\n\"second \"\n\"line\"\n"
             "msgstr \"\"\n\"erste\\n\"\n\"zweite\"\n"},
        {"escapes.po",
         h + "\nmsgctxt \"0x0003\"\nmsgid \"\\a\\b\\f\\n\\r\\t\\v\\\\\\\"\\101\\x42\\7\"\n"
             "msgstr \"\\110\\x69\"\n"},
        {"utf8.po", h + "\nmsgctxt \"0x0004\"\nmsgid \"Grüße ÄÖÜ ß €\"\nmsgstr \"Привет 日本\"\n"},
        {"obsolete.po",
         h + "\nmsgctxt \"0x0005\"\nmsgid \"kept\"\nmsgstr \"\"\n\n#~ msgctxt \"0x0006\"\n"
             "#~ msgid \"gone\"\n#~ msgstr \"weg\"\n\n#~| msgid \"older\"\n#~ msgid \"gone2\"\n"
             "#~ msgstr \"\"\n#~ \"weg2\"\n"},
        {"plural.po",
         h + "\nmsgid \"one file\"\nmsgid_plural \"%d files\"\nmsgstr[0] \"eine Datei\"\n"
             "msgstr[1] \"%d Dateien\"\n"},
        {"tokens.po", h + "\nmsgctxt\n\"0x0007\" msgid \"a\" \"b\"\n  msgstr   \"c\"   \n\n\n"},
        {"no-context.po", h + "\nmsgid \"without context\"\nmsgstr \"ohne Kontext\"\n"},
        {"no-header.po", "msgctxt \"0x0008\"\nmsgid \"x\"\nmsgstr \"y\"\n"},
        {"trailing-comment.po",
         h + "\nmsgid \"a\"\nmsgstr \"b\"\n\n# a comment after the last entry\n"},
        {"bad-escape.po", h + "\nmsgid \"\\q\"\nmsgstr \"\"\n"},
        {"bad-quote.po", h + "\nmsgid \"open\nmsgstr \"\"\n"},
        {"bad-missing-msgstr.po", h + "\nmsgid \"a\"\n\nmsgid \"b\"\nmsgstr \"\"\n"},
        {"bad-duplicate.po", h + "\nmsgid \"a\"\nmsgstr \"\"\n\nmsgid \"a\"\nmsgstr \"x\"\n"},
        {"bad-plural-index.po", h + "\nmsgid \"a\"\nmsgid_plural \"b\"\nmsgstr[1] \"x\"\n"},
        {"bad-mixed-obsolete.po", h + "\n#~ msgid \"a\"\nmsgstr \"x\"\n"},
        {"bad-utf8.po", h + "\nmsgid \"\xE4\"\nmsgstr \"\"\n"},
        {"bad-keyword.po", h + "\nmsgid \"a\"\nmsgtext \"x\"\n"},
    };
    // Index 2 is comments.po and index 1 below is plain.po. A seed inserted ahead of them changes
    // which texts get these forms.
    seeds.push_back({"crlf.po", withCrLf(seeds[2].bytes)});
    seeds.push_back({"bom.po", "\xEF\xBB\xBF" + seeds[1].bytes});
    return seeds;
}

} // namespace fuzzing
