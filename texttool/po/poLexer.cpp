/*
 * Cuts the text of a PO file into tokens. JoinedText first takes out each backslash with the line
 * end after it and notes where lines began, so that positions in the joined text still give the
 * line numbers of the file. PoLexer::next then moves at_ forward through that text and returns a
 * comment, keyword or string, or a default Token at the end. The marks "#~" and "#|" give no token
 * but set flags, which the following tokens carry until skipSpace passes a line end. Code after a
 * call of fail counts on it not returning.
 */
#include "texttool/po/poLexer.h"

#include <algorithm>

#include "texttool/base/messages.h"
#include "texttool/po/hexDigit.h"

namespace quillmark {

// Each break is the joined position where the next line starts. For "ab", backslash, line end,
// "cd", line end, "ef" the text is "abcd", line end, "ef", and the breaks are 2 and 5. They come
// out in ascending order, which the binary search in lineAt needs.
JoinedText::JoinedText(std::string_view original)
{
    text.reserve(original.size());
    for (std::size_t i = 0; i < original.size(); ++i) {
        if (original[i] == '\\' && i + 1 < original.size() && original[i + 1] == '\n') {
            breaks.push_back(text.size());
            ++i;
            continue;
        }
        if (original[i] == '\n') {
            breaks.push_back(text.size() + 1);
        }
        text += original[i];
    }
}

std::uint64_t JoinedText::lineAt(std::size_t position) const
{
    return 1 + static_cast<std::uint64_t>(std::upper_bound(breaks.begin(), breaks.end(), position) -
                                          breaks.begin());
}

std::uint64_t PoLexer::lineAt() const
{
    return joined_.lineAt(std::min(at_, text_.size()));
}

Token PoLexer::next()
{
    // A loop, not a call per mark: a line may hold any number of "#~" and "#|" marks.
    while (true) {
        skipSpace();
        Token token;
        // Taken after the blanks, so it is the line the token starts on.
        token.line = lineAt();
        if (at_ >= text_.size()) {
            return token;
        }
        const char c = text_[at_];
        if (c == '#') {
            if (takeMark()) {
                continue;
            }
            return commentToken();
        }
        token.obsolete = obsolete_;
        token.previous = previous_;
        if (c == '"') {
            token.kind = TokenKind::string;
            token.text = readString(token.cutAtZero);
            return token;
        }
        // Any run of these characters becomes a keyword token; whether the word is a known one is
        // not checked here.
        if ((c >= 'a' && c <= 'z') || c == '_') {
            token.kind = TokenKind::keyword;
            while (at_ < text_.size() &&
                   ((text_[at_] >= 'a' && text_[at_] <= 'z') || text_[at_] == '_')) {
                token.text += text_[at_++];
            }
            if (token.text == "msgstr") {
                token.pluralIndex = readPluralIndex();
            }
            return token;
        }
        // Without the cast to unsigned char, a byte such as 0xE9 would print as 0xFFFFFFE9 where
        // char is signed.
        fail(lineAt(), formatMessage("unexpected character 0x%02X",
                                     static_cast<unsigned>(static_cast<unsigned char>(c))));
    }
}

void PoLexer::skipSpace()
{
    while (at_ < text_.size()) {
        const char c = text_[at_];
        if (c == '\n') {
            obsolete_ = false;
            previous_ = false;
        } else if (!isBlank(c)) {
            return;
        }
        ++at_;
    }
}

// Takes "#~", "#|" or "#~|", the last setting both flags. On any other "#" it leaves at_ in place,
// because commentToken expects to start on that character.
bool PoLexer::takeMark()
{
    const std::size_t after = at_ + 1;
    if (after < text_.size() && text_[after] == '~') {
        at_ = after + 1;
        obsolete_ = true;
        if (at_ < text_.size() && text_[at_] == '|') {
            ++at_;
            previous_ = true;
        }
        return true;
    }
    if (after < text_.size() && text_[after] == '|') {
        at_ = after + 1;
        previous_ = true;
        return true;
    }
    return false;
}

Token PoLexer::commentToken()
{
    ++at_;
    Token token;
    token.kind = TokenKind::comment;
    token.line = lineAt();
    token.obsolete = obsolete_;
    if (at_ < text_.size() && (text_[at_] == '.' || text_[at_] == ':' || text_[at_] == ',')) {
        token.commentKind = text_[at_++];
    }
    const std::size_t end = std::min(text_.find('\n', at_), text_.size());
    std::string_view rest = text_.substr(at_, end - at_);
    if (!rest.empty() && rest.back() == '\r') {
        rest.remove_suffix(1);
    }
    // Only one blank is dropped; further indentation belongs to the comment's text.
    if (!rest.empty() && rest.front() == ' ') {
        rest.remove_prefix(1);
    }
    token.text = std::string(rest);
    // As in gettext, the comment takes its line end with it, so the marks of a "#~" or "#|"
    // before it hold on the next line too.
    at_ = std::min(end + 1, text_.size());
    return token;
}

// Looks ahead with its own position, so a plain msgstr gives -1 and at_ stays put. Blanks may
// stand around the number: "msgstr [ 1 ]" gives 1.
int PoLexer::readPluralIndex()
{
    std::size_t look = at_;
    while (look < text_.size() && isBlank(text_[look])) {
        ++look;
    }
    if (look >= text_.size() || text_[look] != '[') {
        return -1;
    }
    at_ = look + 1;
    while (at_ < text_.size() && isBlank(text_[at_])) {
        ++at_;
    }
    long index = 0;
    std::size_t digits = 0;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
        index = index * 10 + (text_[at_++] - '0');
        // The seventh digit is refused, leading zeros included, which keeps index far from
        // overflowing.
        if (++digits > 6) {
            fail(lineAt(), "plural form index too large");
        }
    }
    while (at_ < text_.size() && isBlank(text_[at_])) {
        ++at_;
    }
    if (digits == 0 || at_ >= text_.size() || text_[at_] != ']') {
        fail(lineAt(), "bad plural form index");
    }
    ++at_;
    return static_cast<int>(index);
}

std::string PoLexer::readString(bool& cutAtZero)
{
    ++at_;
    std::string value;
    while (true) {
        // A line end here is a real one inside the quotes, since JoinedText has already removed
        // those behind a backslash.
        if (at_ >= text_.size() || text_[at_] == '\n') {
            fail(lineAt(), "string without its closing quote");
        }
        const char c = text_[at_++];
        if (c == '"') {
            // gettext keeps its strings zero-terminated: a "\0" ends this piece of the string.
            const std::size_t zero = value.find('\0');
            cutAtZero = zero != std::string::npos;
            value.resize(std::min(zero, value.size()));
            // The search runs on the decoded text, so an escape such as "\004" is caught like the
            // raw byte, but one behind a "\0" is already cut off.
            if (value.find('\x04') != std::string::npos) {
                fail(lineAt(),
                     "the byte 0x04 in a string (gettext joins msgctxt and msgid with it)");
            }
            return value;
        }
        if (c != '\\') {
            value += c;
            continue;
        }
        readEscape(value);
    }
}

void PoLexer::readEscape(std::string& value)
{
    if (at_ >= text_.size()) {
        fail(lineAt(), "string without its closing quote");
    }
    const char c = text_[at_++];
    switch (c) {
    case 'n':
        value += '\n';
        return;
    case 't':
        value += '\t';
        return;
    case 'r':
        value += '\r';
        return;
    case 'a':
        value += '\a';
        return;
    case 'b':
        value += '\b';
        return;
    case 'f':
        value += '\f';
        return;
    case 'v':
        value += '\v';
        return;
    case '\\':
        value += '\\';
        return;
    case '"':
        value += '"';
        return;
    default:
        break;
    }
    if (c >= '0' && c <= '7') {
        int byte = c - '0';
        // Reads up to three octal digits in all: "\101" goes 1, 8, 65 and gives "A". "\400" makes
        // 256, which the mask turns into a zero byte, and readString then cuts there.
        for (int i = 0; i < 2 && at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '7';
             ++i) {
            byte = byte * 8 + (text_[at_++] - '0');
        }
        value += static_cast<char>(byte & 0xFF);
        return;
    }
    if (c == 'x' && at_ < text_.size() && hexDigitValue(text_[at_]) >= 0) {
        int byte = 0;
        while (at_ < text_.size() && hexDigitValue(text_[at_]) >= 0) {
            // Takes every hex digit that follows and keeps the low eight bits: "\x141" gives 0x41.
            // A text letter from a to f right behind the escape is therefore read as part of it.
            byte = ((byte << 4) | hexDigitValue(text_[at_++])) & 0xFF;
        }
        value += static_cast<char>(byte);
        return;
    }
    fail(lineAt(), formatMessage("unknown escape \\%c", c));
}

} // namespace quillmark
