/*
 * Lays out UTF-8 lines and turns pages of them into the fixed-width single-byte page file.
 * Centring works on UTF-8 and counts characters, not bytes; buildPageFile then encodes each line,
 * checks it and pads it. Layout reports no errors, so text that is too long or has no glyph is
 * refused only in buildPageFile.
 */
#include "intro/assets/generators/pageFile.h"

#include <algorithm>
#include <cstdint>

namespace assets {

namespace {

constexpr std::string_view glyphPunctuation = " -+\\/><;',.:%()_{?!~";

// The next code point of utf8 from at, moving at past it; false if the bytes there are not
// well-formed UTF-8 of at most three bytes (all the page text needs).
bool nextCodePoint(std::string_view utf8, std::size_t& at, char32_t& code)
{
    const auto lead = static_cast<std::uint8_t>(utf8[at]);
    std::size_t length = 1;
    if (lead < 0x80) {
        code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        code = lead & 0x1F;
        length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
        code = lead & 0x0F;
        length = 3;
    } else {
        return false;
    }
    // Checked before the loop reads on, so a sequence cut off at the end of the text can't be read
    // past its end.
    if (at + length > utf8.size()) {
        return false;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(utf8[at + i]);
        if ((next & 0xC0) != 0x80) {
            return false;
        }
        // Each continuation byte adds six bits: for а, bytes D0 B0, 0x10 becomes 0x400 and then
        // 0x430.
        code = (code << 6) | (next & 0x3F);
    }
    at += length;
    return true;
}

// The Cyrillic range is the unbroken run U+0430 to U+044F, which encodePageText relies on for its
// offset; ё, U+0451, lies outside it and is refused.
bool hasGlyph(char32_t code)
{
    return (code >= U'а' && code <= U'я') || (code >= U'a' && code <= U'z') ||
           (code >= U'0' && code <= U'9') ||
           (code < 0x80 &&
            glyphPunctuation.find(static_cast<char>(code)) != std::string_view::npos);
}

std::size_t characterCount(std::string_view utf8)
{
    // Counts the bytes that aren't continuation bytes, one for each character of well-formed text.
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<std::uint8_t>(c) & 0xC0) != 0x80;
    }));
}

} // namespace

bool encodePageText(std::string_view utf8, std::string& cp1251, std::string& error)
{
    cp1251.clear();
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t start = at;
        char32_t code = 0;
        if (!nextCodePoint(utf8, at, code)) {
            error = "malformed UTF-8 in \"" + std::string(utf8) + "\"";
            return false;
        }
        if (!hasGlyph(code)) {
            error = "no glyph for \"" + std::string(utf8.substr(start, at - start)) + "\" in \"" +
                    std::string(utf8) + "\"";
            return false;
        }
        // я is 0x1F past а, so it becomes 0xE0 + 0x1F = 0xFF.
        cp1251 += code < 0x80 ? static_cast<char>(code) : static_cast<char>(0xE0 + (code - U'а'));
    }
    return true;
}

std::string centreLine(std::string_view utf8)
{
    const std::size_t length = characterCount(utf8);
    // Returning early also keeps the unsigned subtraction below from wrapping round.
    if (length >= pageLineBytes) {
        return std::string(utf8);
    }
    // 27 characters leave 17 blanks: 8 on the left, 9 on the right.
    const std::size_t left = (pageLineBytes - length) / 2;
    return std::string(left, ' ') + std::string(utf8) +
           std::string(pageLineBytes - length - left, ' ');
}

PageLines centreBlock(const PageLines& lines)
{
    std::size_t widest = 0;
    for (const std::string& line : lines) {
        widest = std::max(widest, characterCount(line));
    }
    PageLines centred;
    for (const std::string& line : lines) {
        // Equal widths give the lines the same left margin: with a widest line of 34, each begins
        // after 5 blanks.
        centred.push_back(centreLine(line + std::string(widest - characterCount(line), ' ')));
    }
    return centred;
}

bool buildPageFile(const std::vector<PageLines>& pages, std::string& file, std::string& error)
{
    file.clear();
    for (std::size_t page = 0; page < pages.size(); ++page) {
        if (page > 0) {
            file += "#\r\n";
        }
        if (pages[page].size() > maxPageLines) {
            error = "page " + std::to_string(page) + " has more than 40 lines";
            return false;
        }
        for (const std::string& line : pages[page]) {
            std::string bytes;
            if (!encodePageText(line, bytes, error)) {
                return false;
            }
            // Encoded text has one byte per character, so this size is the character count. After
            // a failure file still holds the pages and lines built so far, so use it only when the
            // result is true.
            if (bytes.size() > pageLineBytes) {
                error = "line longer than 44 characters: \"" + line + "\"";
                return false;
            }
            file += bytes + std::string(pageLineBytes - bytes.size(), ' ') + "\r\n";
        }
    }
    return true;
}

} // namespace assets
