#pragma once
// A window message written as one line ("keyDown 0x4D repeat", "size 640x480", "activate
// minimised", "systemCommand screenSave", "quit 27"), so that a test case states all its
// fields at once and the window smoke program prints what its scripts read. Key codes are
// virtual-key codes in hexadecimal, as the Windows headers write them.

#include <cstdio>
#include <string>

#include "intro/platform/windowMessage.h"

namespace testing_support {

inline std::string hexKey(platform::KeyCode key)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(key));
    return text;
}

inline std::string commandName(platform::SystemCommand command)
{
    switch (command) {
    case platform::SystemCommand::screenSave:
        return "screenSave";
    case platform::SystemCommand::monitorPower:
        return "monitorPower";
    default:
        return "other";
    }
}

inline std::string describe(const platform::WindowMessage& m)
{
    using platform::MessageKind;
    switch (m.kind) {
    case MessageKind::activate:
        return m.minimised ? "activate minimised" : "activate";
    case MessageKind::systemCommand:
        return "systemCommand " + commandName(m.command);
    case MessageKind::close:
        return "close";
    case MessageKind::keyDown:
        return "keyDown " + hexKey(m.key) + (m.repeat ? " repeat" : "");
    case MessageKind::keyUp:
        return "keyUp " + hexKey(m.key) + (m.repeat ? " repeat" : "");
    case MessageKind::size:
        return "size " + std::to_string(m.width) + "x" + std::to_string(m.height);
    case MessageKind::quit:
        return "quit " + std::to_string(m.exitCode);
    default:
        return "other";
    }
}

} // namespace testing_support
