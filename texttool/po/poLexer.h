#pragma once
// The tokens of a PO file: keywords (msgctxt, msgid, msgid_plural, msgstr, msgstr[n]),
// strings (unescaped), and comments to the end of their line. "#~" marks the rest of a line
// obsolete and "#|" marks it as a previous source text; both go on with the line's tokens.
// As in gettext, a line that ends in a backslash is joined with the next before any token is
// looked for, and a comment takes its line end with it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "texttool/po/poSource.h"

namespace quillmark {

enum class TokenKind { keyword, string, comment, end };

// The white space between tokens, besides the line feed that ends a line.
inline bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

struct Token {
    TokenKind kind = TokenKind::end;
    std::string text;     // keyword name, unescaped string, or comment text after "#"
    char commentKind = 0; // the byte after "#": '.', ':', ',', or 0 for a translator comment
    int pluralIndex = -1; // msgstr[n]
    bool obsolete = false;
    bool previous = false;
    bool cutAtZero = false; // a string that a zero byte ended early, as gettext reads it
    std::uint64_t line = 0;
};

// gettext joins a line that ends in a backslash with the next one before it looks for
// tokens, inside strings and comments alike. The joined text keeps where each original line
// began, for the line numbers of messages: breaks holds, ascending, the joined position of the
// first character of every line after the first.
struct JoinedText {
    std::string text;
    std::vector<std::size_t> breaks;

    explicit JoinedText(std::string_view original);
    std::uint64_t lineAt(std::size_t position) const;
};

// Reads the tokens of text, which must outlive the lexer, as source names it in messages.
class PoLexer {
public:
    PoLexer(std::string_view text, const PoSource& source)
        : joined_(text), text_(joined_.text), source_(source)
    {
    }

    // The line (from 1) of the lexer's position.
    std::uint64_t lineAt() const;

    // failPoFile with the lexer's source.
    [[noreturn]] void fail(std::uint64_t line, const std::string& what) const
    {
        failPoFile(source_, line, what);
    }

    // The next token; a token of kind end at the end of the text. Throws failPoFile's error for
    // a stray character, a string without its closing quote, an unknown escape, the byte 0x04
    // in a string or a bad plural index.
    Token next();

private:
    void skipSpace();

    // Takes a "#~", "#|" or "#~|" at the position, which marks the rest of the line; false for
    // any other "#".
    bool takeMark();
    // The comment that starts at the position's "#", to the end of the line.
    Token commentToken();

    int readPluralIndex();
    std::string readString(bool& cutAtZero);
    void readEscape(std::string& value);

    JoinedText joined_;
    std::string_view text_;
    const PoSource& source_;
    std::size_t at_ = 0;
    bool obsolete_ = false;
    bool previous_ = false;
};

} // namespace quillmark
