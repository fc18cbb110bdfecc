/*
 * Lays out a game directory, runs the built program in it and records the whole tree as a map, so
 * that a test can compare the files before and after a run.
 */
#include "tests/support/quillmarkRun.h"

namespace testing_support {

namespace fs = std::filesystem;
using builders::Game;
using builders::GameDirLayout;

Snapshot snapshot(const fs::path& dir)
{
    Snapshot files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = fs::relative(entry.path(), dir).generic_string();
        // Tested before is_directory, which follows links and would record a link to a directory
        // as a plain directory.
        if (entry.is_symlink()) {
            files[name] = toBytes("-> " + fs::read_symlink(entry.path()).string());
        } else if (entry.is_directory()) {
            files[name] = toBytes("<dir>");
        } else {
            files[name] = readFileBytes(entry.path());
        }
    }
    return files;
}

void prepareDirs(const fs::path& root, const builders::GameDirBuilder& game)
{
    game.write(root / "game");
    fs::create_directories(root / "out");
}

ProgramResult runQuillmarkIn(const fs::path& dir, const std::vector<std::string>& args)
{
    return runProgram(QUILLMARK_PATH, args, dir);
}

ProgramResult runQuillmark(const fs::path& root, std::vector<std::string> args)
{
    // Changes this function's own copy of args: {"-i"} becomes -i -p game -d out, with both names
    // relative to root.
    args.insert(args.end(), {"-p", "game", "-d", "out"});
    return runQuillmarkIn(root, args);
}

std::string gameTextName(Game game)
{
    return GameDirLayout::of(game).gameTextFileName;
}

std::string resourceTextName(Game game)
{
    return GameDirLayout::of(game).resourceTextFileName;
}

std::string linesOf(const std::vector<std::string>& lines, const std::string& lineEnd)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + lineEnd;
    }
    return text;
}

} // namespace testing_support
