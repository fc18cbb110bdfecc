#pragma once
// Windows window messages to the show's window messages. The numbers are those of the
// Windows headers, so this translation builds and is tested on any system:
//
//   message        number  carries
//   WM_SIZE        0x0005  lParam: width in the low word, height in the high word (0 × 0 when
//                          minimised, wParam SIZE_MINIMIZED)
//   WM_ACTIVATE    0x0006  wParam: high word non-zero when the window is minimised
//   WM_CLOSE       0x0010
//   WM_QUIT        0x0012  wParam: the exit code given to PostQuitMessage
//   WM_KEYDOWN     0x0100  wParam: virtual-key code; lParam bit 30: the key was already down
//   WM_KEYUP       0x0101  wParam: virtual-key code
//   WM_SYSCOMMAND  0x0112  wParam: the command, whose low four bits the system uses itself;
//                          SC_SCREENSAVE 0xF140, SC_MONITORPOWER 0xF170

#include <cstdint>

#include "intro/platform/windowMessage.h"

namespace platform::win32 {

// wParam and lParam as 64-bit numbers, whatever their width in the program.
WindowMessage translateWindowsMessage(std::uint32_t message, std::uint64_t wParam,
                                      std::int64_t lParam);

} // namespace platform::win32
