/*
 * Runs the program under test on a game directory made for the purpose and collects what it wrote.
 * gameWithTexts prepares a builder with a few known texts; runAnalysis writes a game to a
 * temporary directory, runs the program there and returns its result with the contents of three
 * text files.
 */
#include "tests/scripts/analysisRun.h"

#include <filesystem>

#include "builders/scriptBuilder.h"

namespace testing_support {

namespace {

std::optional<std::string> readIfPresent(const std::filesystem::path& path)
{
    // An absent file gives no value, which a test can tell from a file that was written but is
    // empty.
    if (!std::filesystem::exists(path)) {
        return std::nullopt;
    }
    return readFileText(path);
}

} // namespace

GameDirBuilder gameWithTexts(Game game)
{
    GameDirBuilder builder(game);
    builder.textBlock({"Hello", "World"});
    builder.textResource(1, {"Alpha", "Beta"});
    builder.textResource(2, {"Gamma"});
    setTablesResources(builder, {});
    return builder;
}

AnalysisRun runAnalysis(const GameDirBuilder& game, const std::vector<std::string>& args)
{
    TempDir dir;
    std::filesystem::path gameDir = dir / "game";
    std::filesystem::path outputDir = dir / "out";
    game.write(gameDir);
    std::filesystem::create_directories(outputDir);

    std::vector<std::string> argv = args;
    // The game and output directories are added after the caller's arguments, so callers pass only
    // the options they want to test.
    argv.insert(argv.end(), {"-p", gameDir.string(), "-d", outputDir.string()});

    AnalysisRun run;
    run.result = runQuillmarkIn(dir.path(), argv);
    run.scripts = readIfPresent(outputDir / "SCRIPTS.TXT");
    run.wav2txt = readIfPresent(outputDir / "WAV2TXT.TXT");
    run.txt2wav = readIfPresent(outputDir / "TXT2WAV.TXT");
    return run;
}

} // namespace testing_support
