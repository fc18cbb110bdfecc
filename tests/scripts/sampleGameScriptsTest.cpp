// The demo's script step on the invented sample game: both games decompile without error and
// write all three files, and the listing shows each listing group.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/scripts/analysisRun.h"
#include "tools/samplegame/sampleGame.h"

namespace testing_support {
namespace {

TEST(SampleGameScripts, BothGamesDecompileWithEveryList)
{
    struct Case {
        std::string name;
        Game game;
        std::vector<std::string> args;
        std::vector<std::string> listed; // lines the listing holds
    };
    const std::vector<Case> cases = {
        {"first game",
         Game::first,
         {"-s", "-v", "-V", "-l", "de"},
         {"Sub_0 {\n", "            setLongText(2, \"Zauberstab\", 00017.WAV)\n",
          "    [1] /= [[2]]\n", "            animate(1, 2, 3, 4, 5)\n", "Sub_7 {\t// TABLES03\n",
          "    setLongText(3, \"F\xFCnf\", -)\n"}},
        {"second game",
         Game::second,
         {"-2", "-svV", "-w"},
         {"Sub_1 {\r\n", "            animate(1, 2, [3], 4, 5, 6)\r\n",
          "            if (isShortText(1, \"F=nf\")) {\r\n",
          "    setLongText(3, \"Sch$n hier.\", 65535.WAV)\r\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysisRun run = runAnalysis(samplegame::buildSampleGame(c.game), c.args);
        EXPECT_EQ(run.result.err, "");
        EXPECT_EQ(run.result.out, completedRunOutput);
        ASSERT_TRUE(run.scripts && run.wav2txt && run.txt2wav);
        for (const std::string& line : c.listed) {
            EXPECT_NE(run.scripts->find(line), std::string::npos) << line;
        }
        EXPECT_FALSE(run.wav2txt->empty());
        EXPECT_FALSE(run.txt2wav->empty());
    }
}

} // namespace
} // namespace testing_support
