/*
 * Checks the translation of raw Windows messages, given as a number with wParam and lParam, into
 * the platform's window messages. Each case is compared through describe as one line of text. The
 * cases concentrate on values packed into parts of a parameter and on bits that must be ignored.
 */
#include "intro/platform/win32/win32Messages.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "tests/platform/windowMessageText.h"

namespace {

using platform::MessageKind;
using platform::SystemCommand;
using platform::WindowMessage;
using platform::win32::translateWindowsMessage;
using testing_support::describe;

struct Case {
    std::string name;
    std::uint32_t message;
    std::uint64_t wParam;
    std::int64_t lParam;
    std::string expected;
};

TEST(Win32Messages, TranslatesTheMessagesOfTheWindowProcedure)
{
    // For activation the high word of wParam tells minimised, so 0xFFFF0001 counts as minimised
    // although its low word says active. The low four bits of a system command are masked off:
    // 0xF172 becomes 0xF170. Bit 30 of lParam marks a repeat on key down only. Key code
    // 0x1000000001 would shrink to 1 if cut to 32 bits, so the range check needs the full value.
    // In 0x03000400 the low word gives width 1024 and the high word height 768.
    const Case cases[] = {
        {"activated", 0x0006, 1, 0, "activate"},
        {"activated by a click", 0x0006, 2, 0, "activate"},
        {"deactivated while minimised", 0x0006, 0x00010000, 0, "activate minimised"},
        {"activated while minimised", 0x0006, 0xFFFF0001, 0, "activate minimised"},
        {"screen saver", 0x0112, 0xF140, 0, "systemCommand screenSave"},
        {"monitor power, low bits set by the system", 0x0112, 0xF172, 2,
         "systemCommand monitorPower"},
        {"close command is another command", 0x0112, 0xF060, 0, "systemCommand other"},
        {"close", 0x0010, 0, 0, "close"},
        {"key down", 0x0100, 'M', 0x00320001, "keyDown 0x4D"},
        {"key down repeated", 0x0100, 0x20, 0x40390001, "keyDown 0x20 repeat"},
        {"key up, previous state and transition bits set", 0x0101, 0x1B,
         static_cast<std::int64_t>(0xC0010001), "keyUp 0x1B"},
        {"code above 255 is no key", 0x0100, 0x100, 0, "keyDown 0x100"},
        {"very large code is no key", 0x0101, 0x1000000001, 0, "keyUp 0x100"},
        {"size", 0x0005, 0, (480 << 16) | 640, "size 640x480"},
        {"size minimised", 0x0005, 1, 0, "size 0x0"},
        {"size words only, not the upper half", 0x0005, 0,
         static_cast<std::int64_t>(0xFFFFFFFF0300'0400), "size 1024x768"},
        {"quit", 0x0012, 0, 0, "quit 0"},
        {"quit with a code", 0x0012, 27, 0, "quit 27"},
        {"paint", 0x000F, 0, 0, "other"},
        {"system key down", 0x0104, 0x79, 0, "other"},
        {"character", 0x0102, 'm', 0, "other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text holds only the fields that describe prints for that kind, so the others go
        // unchecked.
        EXPECT_EQ(describe(translateWindowsMessage(c.message, c.wParam, c.lParam)), c.expected);
    }
}

} // namespace
