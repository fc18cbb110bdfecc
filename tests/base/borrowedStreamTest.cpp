/*
 * Checks that BorrowedStream switches off a stream's exceptions while it lives and, when
 * destroyed, puts back the position, the state flags and the exception mask.
 */
#include "texttool/base/borrowedStream.h"

#include <sstream>

#include <gtest/gtest.h>

#include "tests/support/testing.h"

namespace quillmark {
namespace {

constexpr std::ios::iostate fail = std::ios::failbit;

TEST(BorrowedStream, RestoresPositionFlagsAndExceptionMask)
{
    std::istringstream in("0123456789");
    in.exceptions(std::ios::failbit | std::ios::badbit);
    in.seekg(5);
    {
        BorrowedStream borrowed(in);
        EXPECT_EQ(in.exceptions(), std::ios::goodbit);
        in.seekg(8);
        char bytes[10];
        // Only two bytes are left at position 8; under the old mask this read would throw.
        EXPECT_NO_THROW(in.read(bytes, 10)); // runs past the end: flags only
        EXPECT_TRUE(in.fail());
    }
    EXPECT_EQ(in.exceptions(), std::ios::failbit | std::ios::badbit);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(in.get(), '5');
}

TEST(BorrowedStream, KeepsAFailureThatWasThereBefore)
{
    std::istringstream in("0123456789");
    in.seekg(2);
    in.setstate(std::ios::failbit);
    {
        BorrowedStream borrowed(in);
        // seekg doesn't move a failed stream, so the flag must go first.
        in.clear();
        in.seekg(7);
    }
    EXPECT_EQ(in.rdstate(), fail);
    in.clear();
    EXPECT_EQ(in.get(), '2');
}

} // namespace
} // namespace quillmark
