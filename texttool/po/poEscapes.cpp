/*
 * Writes text in the escaped form of PO strings, one unit at a time. escapePoString takes units
 * off the front of the text; escapedUnitAt picks a named escape, a whole UTF-8 character or an
 * octal byte, in that order.
 */
#include "texttool/po/poEscapes.h"

#include "texttool/base/utf8.h"

namespace quillmark {

// The result points to a string literal, so the caller never frees it.
const char* escapeOf(char byte)
{
    switch (byte) {
    case '\a':
        return "\\a";
    case '\b':
        return "\\b";
    case '\f':
        return "\\f";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    case '\v':
        return "\\v";
    case '\\':
        return "\\\\";
    case '"':
        return "\\\"";
    default:
        return nullptr;
    }
}

EscapedUnit escapedUnitAt(std::string_view text)
{
    if (const char* escape = escapeOf(text[0])) {
        return {escape, 1};
    }
    const Utf8Character character = decodeUtf8(text);
    if (character.length == 0) {
        // Unsigned, so the shifts give digits 0 to 7: 0xE9 becomes \351. All three digits are
        // written, so a digit that follows in the text is not read as part of the escape.
        const auto byte = static_cast<unsigned char>(text[0]);
        const char octal[] = {'\\', static_cast<char>('0' + (byte >> 6)),
                              static_cast<char>('0' + ((byte >> 3) & 7)),
                              static_cast<char>('0' + (byte & 7)), '\0'};
        return {octal, 1};
    }
    return {std::string(text.substr(0, character.length)), character.length};
}

std::string escapePoString(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size() + text.size() / 8);
    while (!text.empty()) {
        const EscapedUnit unit = escapedUnitAt(text);
        escaped += unit.written;
        // A unit covers at least one byte, so the loop ends.
        text.remove_prefix(unit.length);
    }
    return escaped;
}

} // namespace quillmark
