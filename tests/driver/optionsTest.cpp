/*
 * Parses command lines into the program-wide options and checks the settings derived from them.
 * parseOptions() fills the one shared Options object, options() reads it, and runSettingsFrom()
 * turns it into paths, line end, game profile and character maps. Since that object outlives a
 * parse, resetOptions() has to run between two command lines. Flags take effect by letter, while
 * letters that need a value are queued and served by the words that follow. The last test
 * exercises that queue directly.
 */
#include "texttool/driver/options.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testing.h"
#include "texttool/base/gameProfile.h"

namespace quillmark {
namespace {

using testing_support::expectError;

// Resets the shared options before and after each test, so no test depends on the order in which
// they run.
class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override { resetOptions(); }
    void TearDown() override { resetOptions(); }

    // Builds an argv as main() would get it: the program name first and a closing null pointer
    // that the count leaves out. The pointers lead into args, which must stay unchanged during the
    // call.
    static void parse(const std::vector<std::string>& args)
    {
        std::vector<const char*> argv = {"quillmark"};
        for (const std::string& arg : args) {
            argv.push_back(arg.c_str());
        }
        argv.push_back(nullptr);
        parseOptions(static_cast<int>(argv.size() - 1), argv.data());
    }
};

// The options as one comparable text: flags as letters, then the three values.
std::string describe(const Options& o)
{
    // The letters come out in this fixed order, not in the order given: "-ovVsOw2" is described as
    // "[ovVswO2]". The code page is not part of the text and has a test of its own.
    std::string flags;
    flags += o.exportTexts ? "o" : "";
    flags += o.importTexts ? "i" : "";
    flags += o.makeWav2Txt ? "v" : "";
    flags += o.makeTxt2Wav ? "V" : "";
    flags += o.decompileScripts ? "s" : "";
    flags += o.crLfLineEnds ? "w" : "";
    flags += o.writeAddresses ? "O" : "";
    flags += o.secondGame ? "2" : "";
    return "[" + flags + "] p=" + o.gameDir + " d=" + o.outputDir + " l=" + o.language;
}

TEST_F(OptionsTest, ParsesFlagsAndValues)
{
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    // Values go to the waiting letters in order: "-ldp" followed by de, c:\simon and c:\simon\txt
    // sets l, d and p. Backslashes become slashes in the two directories but not in the language,
    // which is cut to two characters. "--", or a dash after letters as in "-o--", ends the parse,
    // while a lone "-" does not. A waiting letter takes even "-o" as its value, and one that gets
    // no word keeps the default.
    const std::vector<Case> cases = {
        {{}, "[] p=. d=. l=en"},
        {{"-ovVsOw2"}, "[ovVswO2] p=. d=. l=en"},
        {{"-o", "-i"}, "[oi] p=. d=. l=en"},
        {{"-ldp", "de", "c:\\simon", "c:\\simon\\txt"}, "[] p=c:/simon/txt d=c:/simon l=de"},
        {{"-pl", "a", "fr", "-o"}, "[o] p=a d=. l=fr"},
        {{"-o", "-l"}, "[o] p=. d=. l=en"},
        {{"-l", "english"}, "[] p=. d=. l=en"},
        {{"-l", "DE"}, "[] p=. d=. l=DE"},
        {{"-l", "a\\b"}, "[] p=. d=. l=a\\"},
        {{"-o--", "-i"}, "[o] p=. d=. l=en"},
        {{"--", "-o"}, "[] p=. d=. l=en"},
        {{"-pd-", "x", "y"}, "[] p=. d=. l=en"},
        {{"-", "-s"}, "[s] p=. d=. l=en"},
        {{"-o", "--", "stray", "-x"}, "[o] p=. d=. l=en"},
        {{"-p", "-o"}, "[] p=-o d=. l=en"},
        {{"-pp", "one"}, "[] p=one d=. l=en"},
        {{"-p", "one", "-p", "two"}, "[] p=two d=. l=en"},
        {{"-p", "x", "-d"}, "[] p=x d=. l=en"},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const std::string& arg : c.args) {
            trace += arg + " ";
        }
        SCOPED_TRACE(trace);
        // SetUp() runs once per test and not per case, so without this the flags of one case would
        // leak into the next.
        resetOptions();
        parse(c.args);
        EXPECT_EQ(describe(options()), c.expected);
    }
}

// A mistyped option must never turn into another run: "--dry-run" would have made the
// following -p and -d be skipped, and "-x" or a stray word would have been ignored.
TEST_F(OptionsTest, RefusesWhatItDoesNotKnow)
{
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The first unknown letter is the one named: x in "-xyz". For a byte outside ASCII the letter
    // is left out of the message, as one byte of a UTF-8 character cannot be printed alone. "---"
    // does not count as "--". In "-pp one two" the repeated p waits only once, so "two" has no
    // letter to belong to.
    const std::vector<Case> cases = {
        {{"-xyz", "-V"}, "Unknown option letter x in -xyz"},
        {{"-ioq"}, "Unknown option letter q in -ioq"},
        {{"-o\xC3\xA4"}, "Unknown option letter in -o\xC3\xA4"},
        {{"--dry-run", "-p", "game"}, "Unknown option --dry-run: options are single letters"},
        {{"-i", "---"}, "Unknown option ---: options are single letters"},
        {{"-i", "stray"}, "Unexpected word stray: only -p, -d, -l and -c take a value"},
        {{"-p", "game", "out"}, "Unexpected word out: only -p, -d, -l and -c take a value"},
        {{"-pp", "one", "two"}, "Unexpected word two: only -p, -d, -l and -c take a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        resetOptions();
        expectError<CommandLineError>([&] { parse(c.args); }, c.error);
    }
}

TEST_F(OptionsTest, CodePageIsKeptOnlyWhenGiven)
{
    // P is a known letter, but it is not the lower-case c that sets the code page, so the value
    // stays unset.
    parse({"-oP"});
    EXPECT_FALSE(options().codePage);
    parse({"-c", "1251"});
    EXPECT_EQ(options().codePage, "1251");
}

TEST_F(OptionsTest, StopsAtTheFirstNullArgument)
{
    // The count says four, yet the null pointer at index 2 ends the parse and "-i" is never
    // reached.
    const char* argv[] = {"quillmark", "-o", nullptr, "-i"};
    parseOptions(4, argv);
    EXPECT_TRUE(options().exportTexts);
    EXPECT_FALSE(options().importTexts);
}

TEST_F(OptionsTest, CutsValuesToTheirCapacity)
{
    // 1500 characters are cut to 1023, and a value of exactly 1023 is kept whole.
    const std::string longPath(1500, 'p');
    parse({"-pd", longPath, std::string(1023, 'd')});
    EXPECT_EQ(options().gameDir, std::string(1023, 'p'));
    EXPECT_EQ(options().outputDir, std::string(1023, 'd'));
}

TEST_F(OptionsTest, RunSettingsFollowTheFlags)
{
    RunSettings plain = runSettingsFrom(options());
    EXPECT_EQ(plain.lineEnd, "\n");
    EXPECT_EQ(plain.profile, &firstGameProfile);
    EXPECT_EQ(plain.maps.gameToText, identityCharMaps().gameToText);

    // The language is given in capitals, yet the maps must equal those built for "de": the case
    // makes no difference to the choice of maps.
    parse({"-w2l", "DE"});
    RunSettings flagged = runSettingsFrom(options());
    EXPECT_EQ(flagged.lineEnd, "\r\n");
    EXPECT_TRUE(flagged.crLfLineEnds());
    EXPECT_EQ(flagged.profile, &secondGameProfile);
    EXPECT_EQ(flagged.maps.gameToText, buildCharMaps("de").gameToText);
}

TEST_F(OptionsTest, FilePathsJoinTheGameDirectoryAndTheProfileNames)
{
    parse({"-p", "c:\\games\\simon", "-d", "out"});
    RunSettings settings = runSettingsFrom(options());
    EXPECT_EQ(settings.gameFilePath, "c:/games/simon/GAMEPC");
    EXPECT_EQ(settings.archiveFilePath, "c:/games/simon/SIMON.GME");
    EXPECT_EQ(settings.outputPath("SIMON.TXT"), "out/SIMON.TXT");

    // Without the reset, the game directory from the first command line would still apply and the
    // "./" paths would not appear.
    resetOptions();
    parse({"-2"});
    settings = runSettingsFrom(options());
    EXPECT_EQ(settings.gameFilePath, "./GSPTR30");
    EXPECT_EQ(settings.archiveFilePath, "./SIMON2.GME");
}

// A cut path could name another file, so a path that does not fit is refused.
TEST_F(OptionsTest, PathsLongerThan1023CharactersAreRefused)
{
    // "/SIMON.GME" has ten characters, so 1013 is the longest directory that still fits. One more
    // gives 1024 and is refused, even though the shorter "/GAMEPC" would still fit.
    const std::string gameDir(1013, 'g');
    parse({"-p", gameDir});
    EXPECT_EQ(runSettingsFrom(options()).archiveFilePath,
              gameDir + "/SIMON.GME"); // 1023 characters

    resetOptions();
    parse({"-p", gameDir + "g"});
    expectError<std::runtime_error>([] { runSettingsFrom(options()); },
                                    "Path longer than 1023 characters: " + std::string(40, 'g') +
                                        "...");

    resetOptions();
    parse({"-d", std::string(1014, 'd')});
    // An overlong output directory does not fail here, because output names are joined only when
    // outputPath() is called: 1014 plus the 11 characters of "/GAMEPC.TXT" makes 1025.
    RunSettings settings = runSettingsFrom(options());
    expectError<std::runtime_error>([&] { settings.outputPath("GAMEPC.TXT"); },
                                    "Path longer than 1023 characters: " + std::string(40, 'd') +
                                        "...");
}

TEST(QueueParam, QueuesEachLetterOnceAndAtMostSixteen)
{
    PendingLetters pending;
    // The second p is not queued again, which leaves three letters in the order of their first
    // appearance.
    for (char letter : std::string("pdlp")) {
        queueParam(pending, letter);
    }
    ASSERT_EQ(pending.count, 3u);
    EXPECT_EQ(std::string(pending.letters.data(), 3), "pdl");

    PendingLetters full;
    for (char letter : std::string("abcdefghijklmnop")) {
        queueParam(full, letter);
    }
    // The queue is full at this point, so the search for an equal letter has to come before the
    // check for room. Only a new letter, the seventeenth, is an error.
    queueParam(full, 'a'); // already there: no error
    EXPECT_EQ(full.count, 16u);
    expectError<std::logic_error>([&] { queueParam(full, 'q'); },
                                  "queueParam: Too many parameters");
}

} // namespace
} // namespace quillmark
