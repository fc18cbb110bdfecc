/*
 * Turns the bytes of a PO file into a list of entries and refuses input that breaks its rules.
 * readPoFile loads the file and passes it to readPoText, which checks line ends and encoding on
 * the raw text, parses it, and then checks the finished entries against one another. PoParser
 * works with one token of lookahead: token_ is the next token not yet used, and each reading
 * method leaves it on the first token after what it read. An error ends the reading with an
 * exception, so no partial list is returned.
 */
#include "texttool/po/poReader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <utility>

#include "texttool/base/fileHelpers.h"
#include "texttool/base/messages.h"
#include "texttool/base/utf8.h"
#include "texttool/po/poLexer.h"

namespace quillmark {

namespace {

// Splits at commas, spaces and tabs alike. In "fuzzy, c-format" the piece between the comma and
// the space is empty and dropped, which leaves two flags.
std::vector<std::string> splitFlags(const std::string& text)
{
    std::vector<std::string> flags;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = text.find_first_of(", \t", start);
        // The last piece runs to the end of the text; start then becomes size() + 1 and ends the
        // loop.
        if (comma == std::string::npos) {
            comma = text.size();
        }
        std::size_t first = start;
        std::size_t last = comma;
        // Trims the blanks that are not separators above, such as a carriage return at the end of
        // a piece.
        while (first < last && isBlank(text[first])) {
            ++first;
        }
        while (last > first && isBlank(text[last - 1])) {
            --last;
        }
        if (last > first) {
            flags.emplace_back(text.substr(first, last - first));
        }
        start = comma + 1;
    }
    return flags;
}

class PoParser {
public:
    // Loads the first token, since the other methods expect token_ to be filled. An error in that
    // token is therefore thrown from the constructor.
    PoParser(std::string_view text, const PoSource& source) : lexer_(text, source) { advance(); }

    std::vector<PoEntry> parse()
    {
        std::vector<PoEntry> entries;
        while (token_.kind != TokenKind::end) {
            PoEntry entry;
            readComments(entry);
            if (token_.kind == TokenKind::end) {
                break; // comments after the last entry belong to none
            }
            // Either takes at least a msgid and a msgstr or throws, so the loop moves on with each
            // pass.
            readMessage(entry);
            entries.push_back(std::move(entry));
        }
        return entries;
    }

    [[noreturn]] void fail(std::uint64_t line, const std::string& what) const
    {
        lexer_.fail(line, what);
    }

private:
    void advance() { token_ = lexer_.next(); }

    // The previous mark must match too, or a "#| msgid" would pass for the entry's own msgid.
    bool atKeyword(const char* name, bool previous) const
    {
        return token_.kind == TokenKind::keyword && token_.text == name &&
               token_.previous == previous;
    }

    // Sorts comment lines by kind until another token comes. A #| keyword ends the collecting,
    // because readPrevious demands that the entry's own keyword follows it with no comment in
    // between.
    void readComments(PoEntry& entry)
    {
        while (true) {
            if (token_.kind == TokenKind::comment) {
                switch (token_.commentKind) {
                case '.':
                    entry.extractedComments.push_back(token_.text);
                    break;
                case ':':
                    entry.references.push_back(token_.text);
                    break;
                // As gettext reads them, a later "#," line replaces the flags of an earlier one.
                case ',':
                    entry.flags = splitFlags(token_.text);
                    break;
                default:
                    entry.translatorComments.push_back(token_.text);
                    break;
                }
                advance();
            } else if (token_.kind == TokenKind::keyword && token_.previous) {
                readPrevious(entry);
                return;
            } else {
                return;
            }
        }
    }

    // "#| msgctxt" (optional), "#| msgid", "#| msgid_plural" (optional), in this order and right
    // before the entry's own msgctxt or msgid.
    void readPrevious(PoEntry& entry)
    {
        const bool obsolete = token_.obsolete;
        if (atKeyword("msgctxt", true)) {
            entry.previousContext = readPreviousField("msgctxt", obsolete);
        }
        if (!atKeyword("msgid", true)) {
            fail(token_.line, "#| lines need a #| msgid");
        }
        entry.previousId = readPreviousField("msgid", obsolete);
        if (atKeyword("msgid_plural", true)) {
            entry.previousIdPlural = readPreviousField("msgid_plural", obsolete);
        }
        if (token_.kind != TokenKind::keyword || token_.previous ||
            (token_.text != "msgctxt" && token_.text != "msgid")) {
            fail(token_.line, "#| lines must come right before msgctxt or msgid");
        }
    }

    // The caller has made sure that token_ is the keyword. Its line is saved before advance(), so
    // that an error about a missing string points at the keyword.
    std::string readPreviousField(const std::string& keyword, bool obsolete)
    {
        const std::uint64_t line = token_.line;
        checkObsolete(obsolete);
        advance();
        return readStrings(line, obsolete, true, keyword);
    }

    // One or more strings after a keyword, concatenated; they share its obsolete and previous
    // marks.
    std::string readStrings(std::uint64_t keywordLine, bool obsolete, bool previous,
                            const std::string& keyword)
    {
        bool cutAtZero = false;
        return readStrings(keywordLine, obsolete, previous, keyword, cutAtZero);
    }

    // The same; cutAtZero tells whether a zero byte ended one of the strings early.
    std::string readStrings(std::uint64_t keywordLine, bool obsolete, bool previous,
                            const std::string& keyword, bool& cutAtZero)
    {
        // At least one string is required, though it may be empty: a long text usually starts with
        // "" and goes on in the strings below it.
        if (token_.kind != TokenKind::string || token_.previous != previous) {
            fail(keywordLine, "keyword " + keyword + " without a string");
        }
        std::string value;
        // A string with the other previous mark ends the run and is left in token_, where the next
        // check for a keyword refuses it.
        while (token_.kind == TokenKind::string && token_.previous == previous) {
            checkObsolete(obsolete);
            value += token_.text;
            // The flag is only ever switched on, so one variable can gather the result over
            // several calls, as the plural forms do.
            cutAtZero = cutAtZero || token_.cutAtZero;
            advance();
        }
        return value;
    }

    // Checks the token without taking it, so that the caller can still read its line and plural
    // index.
    void expectKeyword(const char* name)
    {
        // A string needs its own message, as the choice further down would name it the end of the
        // file.
        if (token_.kind == TokenKind::string) {
            fail(token_.line, "string without a keyword");
        }
        if (token_.kind != TokenKind::keyword || token_.text != name || token_.previous) {
            const std::string found = token_.kind == TokenKind::keyword ? "keyword " + token_.text
                                      : token_.kind == TokenKind::comment
                                          ? std::string("a comment")
                                          : std::string("the end of the file");
            fail(token_.line, std::string("expected ") + name + ", found " + found);
        }
    }

    // Compares the current token with the mark of the first keyword read, so "#~" must stand
    // before all the keywords and strings of an entry or before none.
    void checkObsolete(bool obsolete)
    {
        if (token_.obsolete != obsolete) {
            fail(token_.line, "an entry mixes obsolete and current lines");
        }
    }

    void readMessage(PoEntry& entry)
    {
        const bool obsolete = token_.obsolete;
        entry.obsolete = obsolete;
        // The line of msgctxt, or of msgid when there is no msgctxt; checkEntries names it in its
        // errors.
        entry.keyLine = token_.line;
        if (atKeyword("msgctxt", false)) {
            const std::uint64_t line = token_.line;
            advance();
            entry.context = readStrings(line, obsolete, false, "msgctxt");
        }
        expectKeyword("msgid");
        checkObsolete(obsolete);
        const std::uint64_t idLine = token_.line;
        advance();
        entry.id = readStrings(idLine, obsolete, false, "msgid");
        if (atKeyword("msgid_plural", false)) {
            checkObsolete(obsolete);
            const std::uint64_t line = token_.line;
            advance();
            entry.idPlural = readStrings(line, obsolete, false, "msgid_plural");
        }
        readTranslations(entry);
    }

    // Without msgid_plural exactly one plain msgstr is taken. A second one is then met as the
    // start of the next entry and fails there for want of a msgid.
    void readTranslations(PoEntry& entry)
    {
        expectKeyword("msgstr");
        entry.translationLine = token_.line;
        if (!entry.idPlural) {
            if (token_.pluralIndex >= 0) {
                fail(token_.line, "msgstr[] without msgid_plural");
            }
            checkObsolete(entry.obsolete);
            const std::uint64_t line = token_.line;
            advance();
            entry.translations.push_back(
                readStrings(line, entry.obsolete, false, "msgstr", entry.translationCutAtZero));
            return;
        }
        // expectKeyword has already seen a msgstr, so the loop runs at least once.
        while (atKeyword("msgstr", false)) {
            checkObsolete(entry.obsolete);
            const std::uint64_t line = token_.line;
            // The size of the list is the index that must come next: after msgstr[0] it is 1, so
            // msgstr[2] fails. A plain msgstr has the index -1 and fails as well.
            if (token_.pluralIndex != static_cast<int>(entry.translations.size())) {
                fail(line, "plural form has the wrong index");
            }
            advance();
            entry.translations.push_back(
                readStrings(line, entry.obsolete, false, "msgstr", entry.translationCutAtZero));
        }
    }

    PoLexer lexer_;
    Token token_;
};

std::string_view withoutByteOrderMark(std::string_view text)
{
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    // substr stops at the end of the text, so a text shorter than the mark simply compares
    // unequal.
    if (text.substr(0, mark.size()) == mark) {
        text.remove_prefix(mark.size());
    }
    return text;
}

// A file saved with the line ends of the old Mac OS reads in gettext as one line, so its
// entries would silently vanish: a CR is taken only as the first half of a CR LF.
void refuseCrAlone(std::string_view text, const PoSource& source)
{
    std::uint64_t line = 1;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n') {
            // The end of the text is tested first, so that a CR in the last byte does not lead to
            // a read past it.
            ++line;
        } else if (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n')) {
            failPoFile(source, line,
                       "a line ends in CR alone; save the file with LF or CR LF line ends");
        }
    }
}

// Counts line feeds only to name the line of the first bad bytes. ASCII bytes are stepped over
// without decoding.
void checkUtf8(std::string_view text, const PoSource& source)
{
    std::uint64_t line = 1;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '\n') {
            ++line;
        }
        if (static_cast<unsigned char>(c) < 0x80) {
            ++at;
            continue;
        }
        const Utf8Character character = decodeUtf8(text.substr(at));
        // A length of zero means that no valid character starts here. It has to end the loop,
        // since at would not move on.
        if (character.length == 0) {
            failPoFile(source, line, "bytes that are not UTF-8");
        }
        at += character.length;
    }
}

// The charset parameter of the header's Content-Type, lower-cased; empty when there is none.
std::string headerCharset(const PoEntry& header)
{
    // Both branches give a temporary string, which the reference keeps alive to the end of the
    // function.
    const std::string& fields =
        header.translations.empty() ? std::string() : header.translations[0];
    const std::string key = "charset=";
    std::size_t at = fields.find("Content-Type:");
    if (at == std::string::npos) {
        return {};
    }
    // When the field ends the text without a line feed, find gives npos and min turns it into the
    // size.
    const std::size_t lineEnd = std::min(fields.find('\n', at), fields.size());
    at = fields.find(key, at);
    // The search for the key does not stop at the line end, so a "charset=" in a later field is
    // ruled out here.
    if (at == std::string::npos || at > lineEnd) {
        return {};
    }
    at += key.size();
    std::string charset;
    while (at < lineEnd && !isBlank(fields[at]) && fields[at] != ';') {
        // Setting the bit 0x20 lower-cases an ASCII capital: U is 0x55 and becomes 0x75, so
        // "UTF-8" is returned as "utf-8".
        charset +=
            static_cast<char>(fields[at] | ((fields[at] >= 'A' && fields[at] <= 'Z') ? 0x20 : 0));
        ++at;
    }
    return charset;
}

void checkEntries(const std::vector<PoEntry>& entries, const PoSource& source)
{
    // The optional is part of the key, so an entry without msgctxt and one with an empty msgctxt
    // count as different.
    std::set<std::pair<std::optional<std::string>, std::string>> seen;
    for (const PoEntry& entry : entries) {
        // gettext refuses a second entry with the same msgctxt and msgid, obsolete or not.
        if (!seen.emplace(entry.context, entry.id).second) {
            failPoFile(source, entry.keyLine, "an entry with this msgctxt and msgid comes twice");
        }
        if (entry.isHeader()) {
            const std::string charset = headerCharset(entry);
            // A header that names no charset passes, and so does the placeholder CHARSET of a
            // fresh template. ASCII passes because such text is valid UTF-8 as well.
            if (!charset.empty() && charset != "utf-8" && charset != "charset" &&
                charset != "ascii" && charset != "us-ascii") {
                failPoFile(source, entry.keyLine,
                           "the header names the charset " + charset + "; only UTF-8 is read");
            }
        }
    }
}

} // namespace

// The byte order mark goes first, as it is no PO token. The encoding is checked before the header
// is read, so a file in another encoding is usually refused for its bytes; the charset test
// catches one whose bytes happen to be valid UTF-8.
std::vector<PoEntry> readPoText(std::string_view text, const PoSource& source)
{
    text = withoutByteOrderMark(text);
    refuseCrAlone(text, source);
    checkUtf8(text, source);
    PoParser parser(text, source);
    std::vector<PoEntry> entries = parser.parse();
    checkEntries(entries, source);
    return entries;
}

std::vector<PoEntry> readPoFile(const PoSource& source)
{
    std::ifstream in;
    openForReading(in, source.path);
    const std::streamoff length = checkedStreamLength(in, source.name.c_str());
    // The size is tested before the buffer is allocated; a file of exactly maxPoFileSize still
    // passes.
    if (static_cast<std::uint64_t>(length) > maxPoFileSize) {
        throw DetailedError(formatMessage("Read error in %s", source.name.c_str()),
                            "larger than 64 MB");
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    in.read(text.data(), static_cast<std::streamsize>(length));
    checkRead(in, source.name.c_str());
    return readPoText(text, source);
}

} // namespace quillmark
