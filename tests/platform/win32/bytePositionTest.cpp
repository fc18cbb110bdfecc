/*
 * Runs extendBytePosition over a table of earlier 64-bit positions and new 32-bit reports, which
 * must count a report below the earlier position's low half as one more wrap.
 */
#include "intro/platform/win32/bytePosition.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace {

using platform::win32::extendBytePosition;

constexpr std::uint64_t lap = std::uint64_t{1} << 32;

struct Case {
    std::string name;
    std::uint64_t previous;
    std::uint32_t reported;
    std::uint64_t expected;
};

TEST(BytePosition, ExtendsTheDeviceCounterPastItsWrap)
{
    // 3 * lap + 10 followed by 20 stays in lap 3, as 20 is not below 10; 0xFFFFFFF0 followed by 4
    // moves on to lap 4.
    const Case cases[] = {
        {"first report", 0, 353600, 353600},
        {"same report again", 353600, 353600, 353600},
        {"moves on", 353600, 400000, 400000},
        {"wraps", 0xFFFFF000, 0x800, lap + 0x800},
        {"wraps to zero", 0xFFFFFFFC, 0, lap},
        {"second lap", 3 * lap + 10, 20, 3 * lap + 20},
        {"wraps again in a later lap", 3 * lap + 0xFFFFFFF0, 4, 4 * lap + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(extendBytePosition(c.previous, c.reported), c.expected);
    }
}

} // namespace
