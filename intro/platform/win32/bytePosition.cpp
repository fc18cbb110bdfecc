/*
 * Joins the upper half of the previous position with the new 32-bit report, adding one lap after a
 * wrap.
 */
#include "intro/platform/win32/bytePosition.h"

namespace platform::win32 {

std::uint64_t extendBytePosition(std::uint64_t previous, std::uint32_t reported)
{
    constexpr std::uint64_t lap = std::uint64_t{1} << 32;
    std::uint64_t position = (previous & ~(lap - 1)) | reported;
    // Previous 0xFFFFFFF0 with reported 0x10 joins to 0x10, which is smaller, so the result is
    // 0x100000010.
    if (position < previous) {
        position += lap;
    }
    return position;
}

} // namespace platform::win32
