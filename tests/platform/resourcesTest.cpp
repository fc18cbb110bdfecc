/*
 * Checks the lookup of embedded resources against the files they were built from. A lookup takes a
 * type and a name and fills in a pointer and a size, which bytesOf copies into a byte vector for
 * comparison with the file on disk. The other tests pin down the matching rule: case is ignored,
 * but type and name must otherwise match in full. A failed lookup has to leave the caller's result
 * alone.
 */
#include "intro/platform/resources.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/support/testing.h"

namespace {

using testing_support::Bytes;
using testing_support::readFileBytes;

Bytes bytesOf(const platform::ResourceBytes& resource)
{
    return Bytes(resource.data, resource.data + resource.size);
}

// The executable embeds the three files of tests/platform/data (see CMakeLists.txt).
TEST(Resources, EmbeddedFilesComeBackByteForByte)
{
    struct Case {
        const char* type;
        const char* name;
        const char* file;
    };
    const Case cases[] = {
        {"TEXT", "GREETING", "greeting.txt"},
        {"DATA", "ALL_BYTES", "allBytes.bin"},
        {"DATA", "EMPTY", "empty.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ResourceBytes resource;
        ASSERT_TRUE(platform::findResource(c.type, c.name, resource));
        // An empty resource must also come back with a non-null pointer, so EMPTY is found with
        // size 0 and differs from a failed lookup.
        ASSERT_NE(resource.data, nullptr);
        EXPECT_EQ(bytesOf(resource), readFileBytes(std::string(PLATFORM_TEST_DATA) + "/" + c.file));
    }
}

TEST(Resources, TypeAndNameIgnoreCase)
{
    platform::ResourceBytes upper;
    platform::ResourceBytes mixed;
    ASSERT_TRUE(platform::findResource("DATA", "ALL_BYTES", upper));
    ASSERT_TRUE(platform::findResource("data", "All_Bytes", mixed));
    // Comparing pointers, not contents, requires both spellings to reach the same embedded bytes.
    EXPECT_EQ(mixed.data, upper.data);
    EXPECT_EQ(mixed.size, upper.size);
}

TEST(Resources, AnythingElseIsNotFoundAndLeavesTheResult)
{
    struct Case {
        const char* type;
        const char* name;
    };
    const Case cases[] = {
        {"TEXT", "EMPTY"},                            // a name under another type
        {"DATA", "GREETING"},   {"DATA", "ALL_BYTE"}, // prefixes either way
        {"DATA", "ALL_BYTESX"}, {"DAT", "EMPTY"},     {"", ""},
        {nullptr, "EMPTY"},     {"DATA", nullptr},
    };
    for (const Case& c : cases) {
        // A null type or name is replaced here because building a std::string from a null pointer
        // is undefined.
        SCOPED_TRACE(std::string(c.type ? c.type : "(null)") + " " + (c.name ? c.name : "(null)"));
        const std::uint8_t marker = 0;
        platform::ResourceBytes resource{&marker, 7};
        EXPECT_FALSE(platform::findResource(c.type, c.name, resource));
        EXPECT_EQ(resource.data, &marker);
        EXPECT_EQ(resource.size, 7u);
    }
}

} // namespace
