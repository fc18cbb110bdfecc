/*
 * Checks that fixed-width integers are read and written in the stated byte order, whatever order
 * the host uses.
 */
#include "texttool/base/byteOrder.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/testing.h"

namespace quillmark {
namespace {

TEST(FixedWidthReaders, ByteOrders)
{
    std::istringstream in(std::string("\x12\x34\x56\x78\x12\x34\x56\x78\xAB\xCD", 10));
    EXPECT_EQ(readBigEndian32(in), 0x12345678u);
    EXPECT_EQ(readLittleEndian32(in), 0x78563412u);
    EXPECT_EQ(readBigEndian16(in), 0xABCDu);
    EXPECT_TRUE(in.good());

    // Two of four bytes are there: they keep their high places, the missing ones count as zero,
    // and only the stream state tells of the shortage.
    std::istringstream shortIn(std::string("\x12\x34", 2));
    EXPECT_EQ(readBigEndian32(shortIn), 0x12340000u);
    EXPECT_TRUE(shortIn.fail());

    std::ostringstream out;
    writeBigEndian32(out, 0x01020304u);
    writeLittleEndian32(out, 0x01020304u);
    EXPECT_EQ(out.str(), std::string("\x01\x02\x03\x04\x04\x03\x02\x01", 8));
}

} // namespace
} // namespace quillmark
