#pragma once
// Keys as the show knows them: the Windows virtual-key codes, whatever the platform below
// reports. Letters are their capitals ('A' 0x41 to 'Z' 0x5A), digits '0' 0x30 to '9' 0x39.
// A key without a Windows code arrives as keyUnknown (above 255, so that a 256-entry table
// indexed by the code ignores it).

#include <cstdint>

namespace platform {

using KeyCode = std::uint32_t;

namespace keys {
inline constexpr KeyCode backspace = 0x08;
inline constexpr KeyCode tab = 0x09;
inline constexpr KeyCode returnKey = 0x0D;
inline constexpr KeyCode escape = 0x1B;
inline constexpr KeyCode space = 0x20;
inline constexpr KeyCode left = 0x25;
inline constexpr KeyCode up = 0x26;
inline constexpr KeyCode right = 0x27;
inline constexpr KeyCode down = 0x28;
inline constexpr KeyCode f1 = 0x70; // F1 to F12 are 0x70 to 0x7B
inline constexpr KeyCode letterM = 'M';
inline constexpr KeyCode letterS = 'S';
inline constexpr KeyCode keyUnknown = 0x100;
} // namespace keys

} // namespace platform
