/*
 * Tells UTF-8 from code page 1251 and converts the one to the other. Both public functions walk
 * the bytes with decodeAt, which checks one sequence at a time; isUtf8Text gives up at the first
 * malformed one, while utf8ToCp1251 replaces it and goes on, mapping each good code point through
 * cp1251Of.
 */
#include "intro/scene/logic/pageFileText.h"

#include <array>
#include <cstdint>

namespace scene::logic {

namespace {

constexpr const char* byteOrderMark = "\xEF\xBB\xBF";

// Code page 1251's bytes 80 to BF as Unicode; 98 is unassigned.
constexpr std::array<std::uint16_t, 64> upperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

char cp1251Of(std::uint32_t code)
{
    if (code < 0x80) {
        return static_cast<char>(code);
    }
    if (code >= 0x0410 && code <= 0x044F) { // А to я
        // The 64 letters stand in the same order in both: U+0430 gives 0xC0 + 0x20 = 0xE0.
        return static_cast<char>(0xC0 + (code - 0x0410));
    }
    // The index is the byte less 0x80: 0x0401 stands at 40 and gives 0xA8.
    for (std::size_t i = 0; i < upperHalf.size(); ++i) {
        if (upperHalf[i] != 0 && upperHalf[i] == code) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

struct Decoded {
    std::uint32_t code = 0;
    std::size_t length = 0; // 0: malformed
    bool cutShort = false;  // the bytes end inside the sequence
};

Decoded decodeAt(const std::string& bytes, std::size_t at)
{
    const auto lead = static_cast<std::uint8_t>(bytes[at]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
        return {lead, 1, false};
    }
    // C0 and C1 could only begin overlong forms, and F5 onwards only code points past U+10FFFF, so
    // they fall through to malformed.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (at + i >= bytes.size()) {
            return {0, 0, true};
        }
        const auto next = static_cast<std::uint8_t>(bytes[at + i]);
        if ((next & 0xC0u) != 0x80u) {
            return {};
        }
        // Each continuation byte adds six bits: D0 96 starts as 0x10 and becomes (0x10 << 6) |
        // 0x16 = 0x416.
        code = (code << 6) | (next & 0x3Fu);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // smallest is indexed by length: E0 80 80 decodes to 0, below the 0x800 of three bytes, and is
    // refused.
    if (code < smallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        return {};
    }
    return {code, length, false};
}

} // namespace

bool isUtf8Text(const std::string& bytes)
{
    if (bytes.rfind(byteOrderMark, 0) == 0) {
        return true;
    }
    bool beyondAscii = false;
    for (std::size_t at = 0; at < bytes.size();) {
        const Decoded decoded = decodeAt(bytes, at);
        // Must come before the length test, since a cut sequence has length 0 as well.
        if (decoded.cutShort) {
            break;
        }
        if (decoded.length == 0) {
            return false;
        }
        beyondAscii = beyondAscii || decoded.length > 1;
        at += decoded.length;
    }
    // Plain ASCII gives false; its bytes are the same in both encodings and need no conversion.
    return beyondAscii;
}

std::string utf8ToCp1251(const std::string& bytes)
{
    std::string text;
    text.reserve(bytes.size());
    std::size_t at = bytes.rfind(byteOrderMark, 0) == 0 ? 3 : 0;
    while (at < bytes.size()) {
        const Decoded decoded = decodeAt(bytes, at);
        if (decoded.cutShort) {
            break;
        }
        text.push_back(decoded.length == 0 ? '?' : cp1251Of(decoded.code));
        // A malformed lead is passed over alone, so that the byte after it is tried as a lead in
        // turn: D0 41 becomes "?A".
        at += decoded.length == 0 ? 1 : decoded.length;
    }
    return text;
}

} // namespace scene::logic
