#pragma once
// The page file as it is read: at most maxPageFileBytes of it (seven pages of 40 lines take
// under 13 KB in code page 1251 and under 26 KB as UTF-8, so a file that goes on and on,
// a link to /dev/zero, is cut off rather than read forever), in code page 1251. A file saved
// as UTF-8 (Notepad's default, with or without the byte-order mark EF BB BF) is converted:
// each character of code page 1251 to its byte, any other to "?". A file in code page 1251
// is taken as it is: its Cyrillic letters (C0-FF) run into each other, which UTF-8 never
// allows, so it is not mistaken for UTF-8.

#include <cstddef>
#include <string>

namespace scene::logic {

inline constexpr std::size_t maxPageFileBytes = 64 * 1024;

// True when bytes begin with the byte-order mark, or are valid UTF-8 with at least one
// character beyond ASCII; a sequence cut short at the end counts as valid (the read may end
// in it).
bool isUtf8Text(const std::string& bytes);

// UTF-8 (a leading byte-order mark dropped) to code page 1251; malformed bytes become "?".
std::string utf8ToCp1251(const std::string& bytes);

} // namespace scene::logic
