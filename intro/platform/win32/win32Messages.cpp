/*
 * Translates one Windows message at a time into a WindowMessage, keeping no state between calls.
 * The switch sets the kind and the fields that kind carries; everything else, including the whole
 * result for an unlisted message, keeps the defaults of WindowMessage.
 */
#include "intro/platform/win32/win32Messages.h"

namespace platform::win32 {

namespace {

constexpr std::uint32_t wmSize = 0x0005;
constexpr std::uint32_t wmActivate = 0x0006;
constexpr std::uint32_t wmClose = 0x0010;
constexpr std::uint32_t wmQuit = 0x0012;
constexpr std::uint32_t wmKeyDown = 0x0100;
constexpr std::uint32_t wmKeyUp = 0x0101;
constexpr std::uint32_t wmSysCommand = 0x0112;

constexpr std::uint64_t systemCommandMask = 0xFFF0;
constexpr std::uint64_t scScreenSave = 0xF140;
constexpr std::uint64_t scMonitorPower = 0xF170;

constexpr std::int64_t previousKeyStateBit = std::int64_t{1} << 30;

int lowWord(std::uint64_t value)
{
    return static_cast<int>(value & 0xFFFF);
}

int highWord(std::uint64_t value)
{
    // The mask after the shift drops bits 32 and up, which a sign-extended 64-bit lParam may have
    // set.
    return static_cast<int>((value >> 16) & 0xFFFF);
}

// Codes above 255 are no virtual-key codes; the show's key table ignores keyUnknown.
KeyCode keyOf(std::uint64_t wParam)
{
    return wParam <= 0xFF ? static_cast<KeyCode>(wParam) : keys::keyUnknown;
}

SystemCommand commandOf(std::uint64_t wParam)
{
    // The system's own low four bits are cleared before comparing: 0xF142 becomes 0xF140 and still
    // counts as the screen saver.
    switch (wParam & systemCommandMask) {
    case scScreenSave:
        return SystemCommand::screenSave;
    case scMonitorPower:
        return SystemCommand::monitorPower;
    default:
        return SystemCommand::other;
    }
}

} // namespace

WindowMessage translateWindowsMessage(std::uint32_t message, std::uint64_t wParam,
                                      std::int64_t lParam)
{
    WindowMessage result;
    switch (message) {
    case wmActivate:
        result.kind = MessageKind::activate;
        result.minimised = highWord(wParam) != 0;
        break;
    case wmSysCommand:
        result.kind = MessageKind::systemCommand;
        result.command = commandOf(wParam);
        break;
    case wmClose:
        result.kind = MessageKind::close;
        break;
    case wmKeyDown:
        result.kind = MessageKind::keyDown;
        result.key = keyOf(wParam);
        // Auto-repeat sends further key-down messages while a key is held; this bit tells them
        // from the first press.
        result.repeat = (lParam & previousKeyStateBit) != 0;
        break;
    case wmKeyUp:
        result.kind = MessageKind::keyUp;
        result.key = keyOf(wParam);
        break;
    case wmSize:
        result.kind = MessageKind::size;
        // An lParam of 0x02580320 gives width 0x0320 = 800 and height 0x0258 = 600.
        result.width = lowWord(static_cast<std::uint64_t>(lParam));
        result.height = highWord(static_cast<std::uint64_t>(lParam));
        break;
    case wmQuit:
        result.kind = MessageKind::quit;
        // Cutting to 32 bits first keeps negative exit codes whatever the width of wParam: low
        // bits 0xFFFFFFFF become -1.
        result.exitCode = static_cast<int>(static_cast<std::uint32_t>(wParam));
        break;
    default:
        break;
    }
    return result;
}

} // namespace platform::win32
