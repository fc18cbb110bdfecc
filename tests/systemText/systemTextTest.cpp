// The Linux side of the system text helpers: names and arguments are bytes that pass through
// unchanged, whatever they are, and a failure's reason is the system's own text. The Windows
// side is tested under Wine (tests/windows/unicodeNamesWine.sh).

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "systemText/commandLine.h"
#include "systemText/filePaths.h"
#include "systemText/systemReason.h"
#include "tests/support/testing.h"

namespace {

TEST(CommandLine, ArgumentsAreTheBytesOfArgvWithoutTheProgramName)
{
    // UTF-8 Cyrillic, and bytes that are no UTF-8 at all (a Latin-1 name).
    const char* argv[] = {"prog", "-p", "\xd0\x98\xd0\xb3\xd1\x80\xd0\xb0", "caf\xe9", "", nullptr};
    EXPECT_EQ(systemtext::commandLineArguments(5, argv),
              (std::vector<std::string>{"-p", "\xd0\x98\xd0\xb3\xd1\x80\xd0\xb0", "caf\xe9", ""}));
    const std::vector<std::string> withName = systemtext::commandLineWithName(5, argv);
    const std::vector<const char*> pointers = systemtext::argvOf(withName);
    ASSERT_EQ(pointers.size(), 6u);
    EXPECT_STREQ(pointers[0], "prog");
    EXPECT_STREQ(pointers[3], "caf\xe9");
    EXPECT_EQ(pointers[5], nullptr);
}

TEST(FilePaths, NamesInAnyBytesOpenRenameAndRemove)
{
    testing_support::TempDir dir;
    for (const std::string name : {"\xd0\x98\xd0\xb3\xd1\x80\xd0\xb0.txt", "caf\xe9.bin"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.path().string() + "/" + name;
        std::FILE* file = systemtext::openFile(path, "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("x", file);
        std::fclose(file);
        EXPECT_EQ(systemtext::utf8Name(systemtext::nativePath(path)), path);
        EXPECT_TRUE(systemtext::renameFile(path, path + ".moved"));
        EXPECT_TRUE(systemtext::removeFile(path + ".moved"));
        EXPECT_FALSE(systemtext::removeFile(path + ".moved"));
    }
}

TEST(SystemReason, IsTheSystemsTextForTheLastFailure)
{
    testing_support::TempDir dir;
    errno = 0;
    EXPECT_EQ(systemtext::lastSystemReason(), "");
    EXPECT_FALSE(
        systemtext::renameFile(dir.path().string() + "/missing", dir.path().string() + "/other"));
    EXPECT_EQ(systemtext::lastSystemReason(), "No such file or directory");
}

} // namespace
