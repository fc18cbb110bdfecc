/*
 * Checks the printf-style formatMessage(), whose results live in eight shared buffers used in
 * turn, and the console functions that write to stdout or stderr. A returned pointer is therefore
 * good only until eight more calls have been made.
 */
#include "texttool/base/messages.h"
#include "texttool/base/console.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/testing.h"

namespace quillmark {
namespace {

TEST(FormatMessage, FormatsWithPrintfConventions)
{
    EXPECT_STREQ(formatMessage("Read error in %s", "GAMEPC"), "Read error in GAMEPC");
    EXPECT_STREQ(formatMessage("~~tmp%.2X", 10u), "~~tmp0A");
    EXPECT_STREQ(formatMessage("%.5u", 42u), "00042");
    EXPECT_STREQ(formatMessage("Bad TEXT%.2u file", 3u), "Bad TEXT03 file");
}

TEST(FormatMessage, NinthCallReusesTheFirstBuffer)
{
    const char* results[9];
    for (unsigned i = 0; i < 9; ++i) {
        results[i] = formatMessage("call %u", i);
    }
    // Calls 1 to 7 must each get a buffer other than the first one; only the ninth call comes
    // round to it again.
    for (unsigned i = 1; i < 8; ++i) {
        EXPECT_NE(results[i], results[0]) << i;
    }
    EXPECT_EQ(results[8], results[0]);
    EXPECT_STREQ(results[0], "call 8");
    EXPECT_STREQ(results[1], "call 1"); // still intact: only eight calls have followed it
}

TEST(FormatMessage, CutsResultsLongerThan1023Characters)
{
    // 1020 characters and the slash make 1021, which leaves room for two more: "GAMEPC" is cut to
    // "GA".
    std::string dir(1020, 'd');
    const char* path = formatMessage("%s/%s", dir.c_str(), "GAMEPC");
    ASSERT_EQ(std::strlen(path), 1023u);
    EXPECT_EQ(std::string(path), dir + "/GA");
}

TEST(ConsoleLines, EndInLineFeedOnTheirStream)
{
    EXPECT_EQ(testing_support::captureStdout([] { printLine("Quillmark"); }), "Quillmark\n");
    EXPECT_EQ(testing_support::captureStdout([] { printText("Please wait..."); }),
              "Please wait...");
    // The stderr capture runs inside the stdout capture, so a line sent to the wrong stream would
    // be seen.
    std::string err;
    std::string out = testing_support::captureStdout(
        [&] { err = testing_support::captureStderr([] { printErrorLine("ERROR: x"); }); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "ERROR: x\n");
}

} // namespace
} // namespace quillmark
