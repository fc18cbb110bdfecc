// End to end: the built quillmark exports PO files (-o -P) and imports them (-i -P) in
// temporary directories laid out as a user would.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "builders/gameDirBuilder.h"
#include "tests/po/poRun.h"
#include "tests/support/quillmarkRun.h"
#include "tests/support/testing.h"
#include "tools/samplegame/sampleGame.h"

namespace po_test {

namespace {

using testing_support::noSuchFile;

using builders::Game;
using builders::GameDirBuilder;
using namespace testing_support;

// The line every export of a game without script routines prints: the voice analysis needs
// them, the PO files do not.
const std::string noVoices = "Voice samples left out of the PO files: Read error in GAMEPC\n";

const std::string headerFor(const std::string& project, const std::string& language, int page, int strings)
{
    return "msgid \"\"\n"
           "msgstr \"\"\n"
           "\"Project-Id-Version: " + project + "\\n\"\n"
           "\"PO-Revision-Date: DATE\\n\"\n"
           "\"Last-Translator: \\n\"\n"
           "\"Language-Team: \\n\"\n"
           "\"Language: " + language + "\\n\"\n"
           "\"MIME-Version: 1.0\\n\"\n"
           "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
           "\"Content-Transfer-Encoding: 8bit\\n\"\n"
           "\"X-Generator: Quillmark " QUILLMARK_VERSION "\\n\"\n"
           "\"X-Code-Page: " + std::to_string(page) + "\\n\"\n"
           "\"X-Game-File-Strings: " + std::to_string(strings) + "\\n\"\n";
}

TEST(PoExport, WritesOneEntryPerStringKeyedByItsId)
{
    TempDir dir;
    // With -l de the game's 0x3D 0x2B are the text characters u-umlaut and sharp s.
    prepareDirs(dir.path(), GameDirBuilder()
                                .textBlock({"Zauberstab", "", "Gr\x3D\x2B" "e \"da\"", "a\nb"})
                                .textResource(2, {"Wo?", ""})
                                .textResource(5, {"F\x3D" "nf"}));

    const ProgramResult result = runQuillmark(dir.path(), {"-oP", "-l", "DE"});

    EXPECT_EQ(result.out, banner + noVoices);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitStatus, 0);
    const std::string header = headerFor("Simon the Sorcerer", "de", 1252, 4);
    EXPECT_EQ(withoutDate(readFileText(dir / "out/GAMEPC.po")),
              header + "\nmsgctxt \"0x0000\"\nmsgid \"Zauberstab\"\nmsgstr \"\"\n"
                       "\nmsgctxt \"0x0002\"\nmsgid \"Gr\xC3\xBC\xC3\x9F" "e \\\"da\\\"\"\nmsgstr \"\"\n"
                       "\nmsgctxt \"0x0003\"\nmsgid \"\"\n\"a\\n\"\n\"b\"\nmsgstr \"\"\n");
    EXPECT_EQ(withoutDate(readFileText(dir / "out/SIMON.po")),
              header + "\n#. TEXT02\nmsgctxt \"0x8000\"\nmsgid \"Wo?\"\nmsgstr \"\"\n"
                       "\n#. TEXT05\nmsgctxt \"0x8002\"\nmsgid \"F\xC3\xBCnf\"\nmsgstr \"\"\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "out/GAMEPC.TXT"));
}

TEST(PoExport, NamesTheVoiceSamplesAndTheSecondGamesFiles)
{
    TempDir dir;
    runProgram(SAMPLEGAME_PATH, {"game", "-2"}, dir.path());
    std::filesystem::create_directories(dir / "out");

    const ProgramResult result = runQuillmark(dir.path(), {"-oP2", "-c", "1251"});

    EXPECT_EQ(result.out, banner);
    EXPECT_EQ(result.err, "");
    const std::string game = readFileText(dir / "out/GSPTR30.po");
    EXPECT_NE(game.find("\"Project-Id-Version: Simon the Sorcerer 2\\n\""), std::string::npos);
    EXPECT_NE(game.find("\"X-Code-Page: 1251\\n\""), std::string::npos);
    EXPECT_NE(game.find("#. voice: "), std::string::npos);
    EXPECT_NE(readFileText(dir / "out/SIMON2.po").find("#. TEXT01\n"), std::string::npos);
}

TEST(PoExport, ACharacterGettextRefusesIsAnError)
{
    TempDir dir;
    prepareDirs(dir.path(), GameDirBuilder().textBlock({"ok", "a\x04" "b"}));

    const ProgramResult result = runQuillmark(dir.path(), {"-oP"});

    EXPECT_EQ(result.err, "ERROR: String 0x0001 of GAMEPC holds the character U+0004, which PO files cannot hold\n");
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "out/GAMEPC.po"));
}

// Every byte the game can hold but the zero and 0x04 (which gettext keeps for itself).
std::string everyByte()
{
    std::string text;
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != 4) {
            text += static_cast<char>(byte);
        }
    }
    return text;
}

TEST(PoRoundTrip, UntouchedExportImportsToTheSameGame)
{
    struct Case {
        std::string name;
        GameDirBuilder game;
        std::vector<std::string> args;
    };
    std::vector<Case> cases;
    for (const char* language : {"en", "de", "es", "fr", "it", "pt"}) {
        for (const char* page : {"1252", "1251", "1250"}) {
            cases.push_back({std::string("First-") + language + "-" + page, samplegame::buildSampleGame(Game::first),
                             {"-l", language, "-c", page}});
        }
        cases.push_back({std::string("Second-") + language, samplegame::buildSampleGame(Game::second),
                         {"-2", "-l", language, "-w"}});
    }
    const std::string every = everyByte();
    cases.push_back({"EveryByte", GameDirBuilder().textBlock({every, "", every}).textResource(3, {"", every}), {}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        prepareDirs(dir.path(), c.game);
        Snapshot expected = gameFiles(dir.path());
        const std::string archive = std::string("game/") + c.game.layout().archiveFileName;
        expected[archive] = withTrueEndEntry(expected[archive], c.game.layout().resourceCount);

        std::vector<std::string> exportArgs = c.args;
        exportArgs.push_back("-oP");
        ASSERT_EQ(runQuillmark(dir.path(), exportArgs).err, "");
        std::vector<std::string> importArgs = c.args;
        importArgs.push_back("-iP");
        const ProgramResult imported = runQuillmark(dir.path(), importArgs);

        EXPECT_EQ(imported.err, "");
        EXPECT_EQ(imported.exitStatus, 0);
        EXPECT_EQ(gameFiles(dir.path()), expected);
    }
}

// Lines of a text file, without their line ends.
std::vector<std::string> linesIn(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A translator's edit: every non-empty line changes, its length too, national letters included.
std::string edited(const std::string& line)
{
    if (line.empty()) {
        return line;
    }
    std::string reversed(line.rbegin(), line.rend());
    return "\xDC" "bers. " + reversed.substr(0, 900) + " \xE4";
}

// The PO file that translates each non-empty string with the edited line of the text export,
// its entries in reverse order: the keys, not the order, say which string an entry replaces.
std::string poOfEditedLines(const std::vector<std::string>& lines, std::uint32_t firstId)
{
    std::vector<PoTestEntry> entries;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (lines[n].empty()) {
            continue;
        }
        char key[16];
        std::snprintf(key, sizeof key, "0x%04X", static_cast<unsigned>(firstId + n));
        entries.push_back({key, "old", utf8FromWindows1252(edited(lines[n])), ""});
    }
    std::reverse(entries.begin(), entries.end());
    return poFileText(entries);
}

TEST(PoRoundTrip, TranslationsImportAsTheTextImportOfTheSameLines)
{
    struct Case {
        std::string name;
        Game game;
        std::vector<std::string> args;
    };
    const std::vector<Case> cases = {
        {"FirstGerman", Game::first, {"-l", "de"}},
        {"FirstFrench", Game::first, {"-l", "fr"}},
        {"SecondPortuguese", Game::second, {"-2", "-l", "pt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GameDirBuilder game = samplegame::buildSampleGame(c.game);
        TempDir text;
        TempDir po;
        prepareDirs(text.path(), game);
        prepareDirs(po.path(), game);
        std::vector<std::string> args = c.args;
        args.push_back("-o");
        ASSERT_EQ(runQuillmark(text.path(), args).err, "");
        args.back() = "-oP";
        ASSERT_EQ(runQuillmark(po.path(), args).err, "");

        const std::string gameText = "out/" + gameTextName(c.game);
        const std::string resourceText = "out/" + resourceTextName(c.game);
        const std::vector<std::string> gameLines = linesIn(readFileText(text / gameText));
        const std::vector<std::string> resourceLines = linesIn(readFileText(text / resourceText));
        std::vector<std::string> editedGame;
        std::vector<std::string> editedResources;
        std::transform(gameLines.begin(), gameLines.end(), std::back_inserter(editedGame), edited);
        std::transform(resourceLines.begin(), resourceLines.end(), std::back_inserter(editedResources), edited);
        writeFileText(text / gameText, linesOf(editedGame));
        writeFileText(text / resourceText, linesOf(editedResources));
        writeFileText(po / ("out/" + gamePoName(c.game)), poOfEditedLines(gameLines, 0));
        writeFileText(po / ("out/" + resourcePoName(c.game)), poOfEditedLines(resourceLines, 0x8000));

        args.back() = "-i";
        ASSERT_EQ(runQuillmark(text.path(), args).err, "");
        args.back() = "-iP";
        const ProgramResult imported = runQuillmark(po.path(), args);

        EXPECT_EQ(imported.err, "");
        EXPECT_EQ(gameFiles(po.path()), gameFiles(text.path()));
        EXPECT_NE(readFileBytes(po / (std::string("game/") + game.layout().gameFileName)), game.gameFileBytes());
        EXPECT_NE(readFileBytes(po / (std::string("game/") + game.layout().archiveFileName)), game.archiveBytes());
    }
}

TEST(PoImport, CountsTranslatedKeptAndFuzzyStrings)
{
    TempDir dir;
    prepareDirs(dir.path(), GameDirBuilder().textBlock({"eins", "zwei", "drei", "", "vier"}).textResource(1, {"fünf"}));
    writeFileText(dir / "out/GAMEPC.po", poFileText({{"0x0004", "vier", "four", ""},
                                                     {"0x0000", "eins", "one", ""},
                                                     {"0x0001", "zwei", "two", "fuzzy"},
                                                     {"0x0002", "drei", "", ""}}) +
                                             "\n#~ msgctxt \"0x0003\"\n#~ msgid \"alt\"\n#~ msgstr \"old\"\n");
    writeFileText(dir / "out/SIMON.po", poFileText({}));

    const ProgramResult result = runQuillmark(dir.path(), {"-iP"});

    EXPECT_EQ(result.out, banner + "2 strings translated, 3 kept, 1 fuzzy (kept)\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(readFileBytes(dir / "game/GAMEPC"),
              GameDirBuilder().textBlock({"one", "zwei", "drei", "", "four"}).gameFileBytes());
}

TEST(PoImport, BadEntriesNameFileLineAndKeyAndLeaveTheGameAsItWas)
{
    struct Case {
        std::string name;
        std::string gamePo;
        std::string resourcePo;
        std::string err;
    };
    const std::string empty = poFileText({});
    // The header of poFileText takes three lines; the first entry's msgctxt is on line 5 and
    // its msgstr on line 7.
    const std::vector<Case> cases = {
        {"UnknownKey", poFileText({{"0x0009", "x", "y", ""}}), empty,
         "ERROR: Bad PO file GAMEPC.po\n  out/GAMEPC.po, line 5, 0x0009: names no string of this file\n"},
        {"KeyOfAnEmptyString", poFileText({{"0x0001", "", "y", ""}}), empty,
         "ERROR: Bad PO file GAMEPC.po\n  out/GAMEPC.po, line 5, 0x0001: names no string of this file\n"},
        {"KeyOfTheOtherFile", poFileText({{"0x8000", "x", "y", ""}}), empty,
         "ERROR: Bad PO file GAMEPC.po\n  out/GAMEPC.po, line 5, 0x8000: names no string of this file\n"},
        {"NotAKey", poFileText({{"zwei", "x", "y", ""}}), empty,
         "ERROR: Bad PO file GAMEPC.po\n  out/GAMEPC.po, line 5, zwei: names no string of this file\n"},
        {"RepeatedKey", poFileText({{"0x0000", "a", "y", ""}, {"0x0000", "b", "z", ""}}), empty,
         "ERROR: Bad PO file GAMEPC.po\n  out/GAMEPC.po, line 9, 0x0000: a second entry with this key\n"},
        {"NoKey", empty + "\nmsgid \"eins\"\nmsgstr \"one\"\n", empty,
         "ERROR: Bad PO file GAMEPC.po\n  out/GAMEPC.po, line 5: an entry without msgctxt; the string id is its key\n"},
        {"Plural", empty + "\nmsgctxt \"0x0000\"\nmsgid \"a\"\nmsgid_plural \"b\"\nmsgstr[0] \"c\"\n", empty,
         "ERROR: Bad PO file GAMEPC.po\n  out/GAMEPC.po, line 5, 0x0000: a plural entry; the game has no plural forms\n"},
        {"LineBreak", poFileText({{"0x0000", "a", "one\\ntwo", ""}}), empty,
         "ERROR: Bad PO file GAMEPC.po\n  out/GAMEPC.po, line 7, 0x0000: the translation holds a line break\n"},
        {"TooLong", poFileText({{"0x0000", "a", std::string(1022, 'x') + "\xC3\xA4\xC3\xA4", ""}}), empty,
         "ERROR: Bad PO file GAMEPC.po\n  out/GAMEPC.po, line 7, 0x0000: the translation is 1024 bytes long in "
         "the game; at most 1023 fit\n"},
        {"NotInTheCodePage", poFileText({{"0x0000", "a", "\xD0\x96uk", ""}}), empty,
         "ERROR: Bad PO file GAMEPC.po\n  out/GAMEPC.po, line 7, 0x0000: code page 1252 has no character U+0416 "
         "(\xD0\x96)\n"},
        {"SyntaxInTheSecondFile", poFileText({{"0x0000", "a", "one", ""}}), empty + "msgid \"x\n",
         "ERROR: Bad PO file SIMON.po\n  out/SIMON.po, line 4: string without its closing quote\n"},
        {"BadKeyInTheSecondFile", poFileText({{"0x0000", "a", "one", ""}}), poFileText({{"0x8001", "x", "y", ""}}),
         "ERROR: Bad PO file SIMON.po\n  out/SIMON.po, line 5, 0x8001: names no string of this file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        prepareDirs(dir.path(), GameDirBuilder().textBlock({"eins", ""}).textResource(1, {"zwei"}));
        writeFileText(dir / "out/GAMEPC.po", c.gamePo);
        writeFileText(dir / "out/SIMON.po", c.resourcePo);
        const Snapshot before = snapshot(dir.path());

        const ProgramResult result = runQuillmark(dir.path(), {"-iP"});

        EXPECT_EQ(result.out, banner);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(snapshot(dir.path()), before);
    }
}

TEST(PoImport, MissingFileAndUnknownCodePage)
{
    TempDir dir;
    prepareDirs(dir.path(), GameDirBuilder().textBlock({"eins"}));
    const Snapshot before = snapshot(dir.path());

    const ProgramResult missing = runQuillmark(dir.path(), {"-iP"});
    const ProgramResult unknownPage = runQuillmark(dir.path(), {"-oPc", "866"});

    EXPECT_EQ(missing.err, "ERROR: Can't open out/GAMEPC.po\n" + noSuchFile);
    EXPECT_EQ(unknownPage.err, "ERROR: Unknown code page 866 (known: 1250, 1251, 1252)\n");
    EXPECT_EQ(unknownPage.exitStatus, 1);
    EXPECT_EQ(snapshot(dir.path()), before);
}

} // namespace

} // namespace po_test
