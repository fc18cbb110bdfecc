#include "texttool/base/paths.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/support/testing.h"

namespace quillmark {
namespace {

using testing_support::expectError;

TEST(JoinPath, JoinsWithOneSlashUpTo1023Characters)
{
    EXPECT_EQ(joinPath("game", "GAMEPC"), "game/GAMEPC");
    EXPECT_EQ(joinPath(".", "SIMON.GME"), "./SIMON.GME");
    const std::string directory(1023 - 7, 'g');
    EXPECT_EQ(joinPath(directory, "GAMEPC").size(), 1023u);
}

// A path cut to fit could name another file, so it is refused whole.
TEST(JoinPath, RefusesWhatWouldNotFitAMessage)
{
    const std::string directory(1023 - 6, 'g');
    expectError<std::runtime_error>([&] { joinPath(directory, "GAMEPC"); },
                                    "Path longer than 1023 characters: " + std::string(40, 'g') +
                                        "...");
}

} // namespace
} // namespace quillmark
