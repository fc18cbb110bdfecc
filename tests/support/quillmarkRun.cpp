/*
 * Lays out a game directory, runs quillmark on it and records the resulting files for comparison.
 * The run functions differ in the arguments and conditions they add, and they all end in
 * runProgram. Only runQuillmarkIn, and runQuillmark through it, rewrites error text, so that
 * expectations built with systemReason hold for both builds.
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
        // Links are tested first because is_directory follows them, and a link to a directory
        // would be recorded as "<dir>".
        if (entry.is_symlink()) {
            files[name] = toBytes("-> " + fs::read_symlink(entry.path()).string());
        } else if (entry.is_directory()) {
            files[name] = toBytes("<dir>");
        } else {
            // Anything else is opened and read, so a named pipe under dir would block here until
            // someone wrote to it.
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

namespace {

bool startsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

// Works line by line, remembering whether the previous line was a system error. "ERROR: Can't open
// x" followed by "  Access denied" keeps its first line, and the second becomes the placeholder.
std::string withReasonsReplaced(const std::string& err)
{
    std::string result;
    bool afterSystemError = false;
    std::size_t start = 0;
    while (start < err.size()) {
        const std::size_t end = err.find('\n', start);
        // The line feed stays with its line, so "ab\ncd" is taken as "ab\n" and then "cd".
        const std::size_t next = end == std::string::npos ? err.size() : end + 1;
        std::string line = err.substr(start, next - start);
        if (afterSystemError && startsWith(line, "  ") &&
            line.find(", line ") == std::string::npos) {
            line = "  " + systemReason("") + "\n";
        }
        afterSystemError = false;
        for (const char* kind : {"ERROR: Can't open ", "ERROR: Can't write to ",
                                 "ERROR: Write error in ", "ERROR: Read error in "}) {
            afterSystemError = afterSystemError || startsWith(line, kind);
        }
        result += line;
        start = next;
    }
    return result;
}

} // namespace

ProgramResult runQuillmarkIn(const fs::path& dir, const std::vector<std::string>& args)
{
    ProgramResult result = runProgram(QUILLMARK_PATH, args, dir);
    if (quillmarkIsWindowsProgram) {
        result.err = withReasonsReplaced(result.err);
    }
    return result;
}

ProgramResult runQuillmarkUnableToWrite(const fs::path& dir, const std::vector<std::string>& args)
{
    // The limit is the program's alone: its standard output and error reach their files
    // through pipes and two cats without it.
    const std::string script =
        "set -o pipefail; { (trap '' XFSZ; ulimit -f 0; exec \"$@\") 2>&1 1>&3 | cat >&2; } 3>&1 | cat";
    // After -c, bash takes "bash" as $0, so "$@" in the script is the program path followed by
    // args. pipefail lets the program's failure status through although cat ends each pipeline.
    std::vector<std::string> shellArgs = {"-c", script, "bash", QUILLMARK_PATH};
    shellArgs.insert(shellArgs.end(), args.begin(), args.end());
    return runProgram("/bin/bash", shellArgs, dir);
}

ProgramResult runQuillmark(const fs::path& root, std::vector<std::string> args)
{
    // The paths are relative to root, so messages name "game/GAMEPC" whatever the temporary
    // directory is called.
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
