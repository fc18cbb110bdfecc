#pragma once
// UTF-8 to UTF-16 and back, for the wide-character calls of Windows. Bytes that are not UTF-8
// and unpaired surrogates become U+FFFD, so a conversion never fails. Windows only.

#include <string>
#include <string_view>

namespace systemtext {

std::wstring wideFromUtf8(std::string_view text);
std::string utf8FromWide(std::wstring_view text);

} // namespace systemtext
