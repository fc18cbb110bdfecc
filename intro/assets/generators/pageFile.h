#pragma once
// The intro's page file, simon.txt: seven pages of Windows-1251 text, page after page, with a
// page mark "#" CR LF between two pages and no mark after the last one. Every line is exactly
// 44 bytes, padded with blanks, and ends with CR LF; a page has at most 40 lines.
//
// Only bytes with a glyph in the intro's font are allowed in a line: the small Cyrillic letters
// а to я (0xE0-0xFF, shown as capitals), a to z, the digits, the blank, - + \ / > < ; ' , . : %
// ( ) _ { ? ! and "~", which shows as a solid block. Capital letters would show as empty cells
// and "#" would end the page, so neither is accepted.

#include <string>
#include <string_view>
#include <vector>

namespace assets {

constexpr std::size_t pageLineBytes = 44;
constexpr std::size_t maxPageLines = 40;

// One page as lines of UTF-8 text, each already laid out (see centreLine and centreBlock).
using PageLines = std::vector<std::string>;

// UTF-8 to Windows-1251 for the characters listed above; false with error naming the first
// character that has no glyph, or the first malformed byte.
bool encodePageText(std::string_view utf8, std::string& cp1251, std::string& error);

// The text centred in a line of 44 characters, the odd blank on the right.
std::string centreLine(std::string_view utf8);
// Lines padded on the right to the longest of them and then centred as one block, so that
// columns inside the block stay aligned.
PageLines centreBlock(const PageLines& lines);

// The whole page file; false with error when a line has a character without a glyph, is longer
// than 44 characters, or a page has more than 40 lines.
bool buildPageFile(const std::vector<PageLines>& pages, std::string& file, std::string& error);

} // namespace assets
