// The built quillmark, run in a fresh directory: banner, usage, option handling, the run
// sequence's early exits and the error handler's lines and exit status.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/quillmarkRun.h"
#include "tests/support/testing.h"

namespace {

using testing_support::banner;
using testing_support::noSuchFile;
using testing_support::ProgramResult;
using testing_support::readFileText;
using testing_support::TempDir;
using testing_support::writeFileText;

// Compared whole with standard output, so a change to the program's help text has to be repeated
// here exactly. It starts with an empty line because the tests expect it straight after the
// banner.
const std::string usage =
    "\n"
    "Functions:\n"
    " -o or -i   Export (o) or import (i) text (SIMON.TXT, GAMEPC.TXT)\n"
    " -v         Make WAV2TXT.TXT\n"
    " -V         Make TXT2WAV.TXT\n"
    " -s         Decompile scripts into SCRIPTS.TXT\n"
    " -P         With -o or -i: gettext PO files (SIMON.po, GAMEPC.po)\n"
    " -n         With -i: check the files as the import would, write nothing\n"
    "\n"
    "Options:\n"
    " -2         Work with Simon The Sorcerer 2\n"
    " -d path    Path to output directory\n"
    " -p path    Path to the game directory\n"
    " -l xx      Language: en, de, es, fr, it, pt\n"
    " -w         Use the CrLf format (for Windows)\n"
    " -O         Write adresses in scripts\n"
    " -c page    Code page of the PO files' characters: 1252, 1251, 1250\n"
    "\n"
    "Example:\n"
    "Quillmark -ovVsOwldp de c:\\simon c:\\simon\\txt\n"
    "Quillmark -i -w -l pt\n"
    "Quillmark -oP -l de -c 1252\n"
    "Quillmark -inP -l de\n"
    "\n";

// Passes the directory's path on, so a case's relative paths such as ./GAMEPC resolve inside its
// own temporary directory.
ProgramResult runQuillmark(const TempDir& dir, const std::vector<std::string>& args)
{
    return testing_support::runQuillmarkIn(dir.path(), args);
}

// One run of the program. Both out and err are the complete expected streams rather than
// fragments, so an empty err means that nothing may be printed there.
struct Case {
    std::string name;
    std::vector<std::string> args;
    std::string out;
    std::string err;
    int exitStatus;
};

// Gives each case a new empty directory and requires it to be empty afterwards. It therefore suits
// only runs that leave no file behind; a test that needs input files has to set up its own
// directory, as the one for -o with -i does.
void runCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        // The cases share one loop, so the name is what tells a failing one from the others.
        SCOPED_TRACE(c.name);
        TempDir dir;
        ProgramResult result = runQuillmark(dir, c.args);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.exitStatus, c.exitStatus);
        EXPECT_TRUE(dir.entries().empty()) << "files were written";
    }
}

TEST(QuillmarkEntry, WithoutAFunctionPrintsTheUsage)
{
    // Asking for no function is not an error: the usage goes to standard output with status 0. In
    // the third case the double dash ends the options, so the -o after it starts no export. In the
    // last, p takes a and d takes b, which leaves no stray word to complain about.
    runCases({
        {"no arguments", {}, banner + usage, "", 0},
        {"only switches", {"-w", "-2", "-l", "de"}, banner + usage, "", 0},
        {"double dash first", {"--", "-o"}, banner + usage, "", 0},
        {"values only", {"-pd", "a", "b"}, banner + usage, "", 0},
    });
}

// Refused before anything is read, with the usage: no file is written, none opened.
TEST(QuillmarkEntry, UnknownOptionsAndStrayWordsAreRefused)
{
    // The usage still goes to standard output here, while the reason goes to standard error and
    // the status is 1. In -ix the valid i does not save the word: one unknown letter refuses the
    // whole run.
    runCases({
        {"unknown letter", {"-ix"}, banner + usage, "ERROR: Unknown option letter x in -ix\n", 1},
        {"long option",
         {"--dry-run", "-i", "-p", "game"},
         banner + usage,
         "ERROR: Unknown option --dry-run: options are single letters\n",
         1},
        {"stray word",
         {"-i", "game"},
         banner + usage,
         "ERROR: Unexpected word game: only -p, -d, -l and -c take a value\n",
         1},
    });
}

TEST(QuillmarkEntry, CheckWithAnythingButAnImportIsRefused)
{
    // A contradiction between known options prints the banner without the usage, unlike an unknown
    // option.
    const std::string refused =
        "ERROR: -n checks an import and writes nothing: give it with -i or -i -P alone\n";
    runCases({
        {"alone", {"-n"}, banner, refused, 1},
        {"with the export", {"-on"}, banner, refused, 1},
        {"with the scripts", {"-ins"}, banner, refused, 1},
    });
}

TEST(QuillmarkEntry, CodePageWithoutPoFilesIsRefused)
{
    const std::string refused =
        "ERROR: -c changes nothing here: it is the code page of the PO files of -o -P and -i -P\n";
    // The last case shows that -P by itself does not make -c meaningful: -s writes no PO files, so
    // the code page is still refused.
    runCases({
        {"text export", {"-o", "-c", "1251"}, banner, refused, 1},
        {"text import", {"-ic", "1250"}, banner, refused, 1},
        {"scripts", {"-sPc", "1251"}, banner, refused, 1},
    });
}

TEST(QuillmarkEntry, ExportAndImportTogetherAreRefused)
{
    // This message is expected on standard output, with standard error empty, although the exit
    // status is 1.
    const std::string refused = banner + "Can't use -o and -i at the same time\n";
    // The first list spells out its type because bare nested braces give the loop nothing to
    // deduce an element type from. The three lists have different lengths, so the size is enough
    // to name the failing one.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-oi"}, {"-o", "-i"}, {"-i", "-s", "-o"}}) {
        SCOPED_TRACE(args.size());
        TempDir dir;
        // Both an export source and an import source exist, so a run that went ahead with either
        // function could change one of them. The contents are compared afterwards as well as the
        // names.
        writeFileText(dir / "GAMEPC", "game");
        writeFileText(dir / "GAMEPC.TXT", "text\n");
        ProgramResult result = runQuillmark(dir, args);
        EXPECT_EQ(result.out, refused);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"GAMEPC", "GAMEPC.TXT"}));
        EXPECT_EQ(readFileText(dir / "GAMEPC"), "game");
        EXPECT_EQ(readFileText(dir / "GAMEPC.TXT"), "text\n");
    }
}

TEST(QuillmarkEntry, ErrorsArePrintedOnStandardErrorWithExitStatusOne)
{
    // The failed open shows which path the options led to. With -ldpo the values go to l, d and p
    // in turn, so the game directory is c:\simon\txt and the message names c:/simon/txt/GAMEPC. In
    // -o-- the double dash ends the options, so -i is not seen and the clash with -o is not
    // reported.
    runCases({
        {"missing game file", {"-o"}, banner, "ERROR: Can't open ./GAMEPC\n" + noSuchFile, 1},
        {"flag before a double dash",
         {"-o--", "-i"},
         banner,
         "ERROR: Can't open ./GAMEPC\n" + noSuchFile,
         1},
        {"backslashes in the game directory",
         {"-o", "-p", "c:\\games\\simon"},
         banner,
         "ERROR: Can't open c:/games/simon/GAMEPC\n" + noSuchFile,
         1},
        {"values in the order of their letters",
         {"-ldpo", "de", "c:\\simon", "c:\\simon\\txt"},
         banner,
         "ERROR: Can't open c:/simon/txt/GAMEPC\n" + noSuchFile,
         1},
        {"second game", {"-2o"}, banner, "ERROR: Can't open ./GSPTR30\n" + noSuchFile, 1},
        {"import of a missing game file",
         {"-i"},
         banner,
         "ERROR: Can't open ./GAMEPC\n" + noSuchFile,
         1},
    });
}

TEST(QuillmarkEntry, FailedScriptAnalysisLeavesPleaseWaitWithoutDone)
{
    // The progress text is printed before the game file is opened and has no line end of its own,
    // so on failure standard output stops right after the dots.
    runCases({
        {"scripts",
         {"-s"},
         banner + "Please wait...",
         "ERROR: Can't open ./GAMEPC\n" + noSuchFile,
         1},
        {"voice list",
         {"-v", "-2"},
         banner + "Please wait...",
         "ERROR: Can't open ./GSPTR30\n" + noSuchFile,
         1},
    });
}

} // namespace
