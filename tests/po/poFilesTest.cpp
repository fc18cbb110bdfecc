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

// The line every export of a game without script routines prints: the script analysis needs
// them, the PO files do not.
const std::string noContext = "Script context left out of the PO files: Read error in GAMEPC\n";

// The header of a new translation (not fuzzy) or of a template (fuzzy), with its dates made
// fixed by withoutDate.
const std::string headerFor(const std::string& project, int page, int strings,
                            bool isTemplate = false)
{
    // The last field is the number of strings in the game file, empty ones included, and the
    // resources' PO file carries the same number: the first export test expects 4 in both files
    // although its resources hold three strings. A template differs from a new translation only by
    // the fuzzy flag before its header.
    return std::string(isTemplate ? "#, fuzzy\n" : "") +
           "msgid \"\"\n"
           "msgstr \"\"\n"
           "\"Project-Id-Version: " +
           project +
           "\\n\"\n"
           "\"POT-Creation-Date: DATE\\n\"\n"
           "\"PO-Revision-Date: DATE\\n\"\n"
           "\"Last-Translator: \\n\"\n"
           "\"Language-Team: \\n\"\n"
           "\"Language: \\n\"\n"
           "\"MIME-Version: 1.0\\n\"\n"
           "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
           "\"Content-Transfer-Encoding: 8bit\\n\"\n"
           "\"X-Generator: Quillmark " QUILLMARK_VERSION "\\n\"\n"
           "\"X-Code-Page: " +
           std::to_string(page) +
           "\\n\"\n"
           "\"X-Game-File-Strings: " +
           std::to_string(strings) + "\\n\"\n";
}

// The comment every entry ends its extracted comments with.
const std::string limit1252 = "#. at most 1023 characters (bytes in code page 1252)\n";

TEST(PoExport, WritesOneEntryPerStringKeyedByItsId)
{
    TempDir dir;
    // With -l de the game's 0x3D 0x2B are the text characters u-umlaut and sharp s.
    prepareDirs(dir.path(), GameDirBuilder()
                                .textBlock({"Zauberstab", "",
                                            "Gr\x3D\x2B"
                                            "e \"da\"",
                                            "a\nb"})
                                .textResource(2, {"Wo?", ""})
                                .textResource(5, {"F\x3D"
                                                  "nf"}));

    // The language is given in capitals here and in small letters in the other tests; both choose
    // the German map.
    const ProgramResult result = runQuillmark(dir.path(), {"-oP", "-l", "DE"});

    // Empty strings get no entry: three of the four strings in the text block are new, and two of
    // the three in the resources.
    EXPECT_EQ(result.out, banner + noContext +
                              "GAMEPC.po: 0 kept, 0 updated (fuzzy), 3 new, 0 obsolete\n"
                              "SIMON.po: 0 kept, 0 updated (fuzzy), 2 new, 0 obsolete\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitStatus, 0);
    // The empty string 0x0001 has no entry but still uses up its id, so the next key is 0x0002.
    // Quotes are escaped, and a text with a line break starts with an empty msgid line and goes on
    // with one quoted piece per line.
    const std::string gameEntries =
        "\n" + limit1252 +
        "#: GAMEPC:0x0000\nmsgctxt \"0x0000\"\nmsgid \"Zauberstab\"\nmsgstr \"\"\n"
        "\n" +
        limit1252 +
        "#: GAMEPC:0x0002\nmsgctxt \"0x0002\"\nmsgid \"Gr\xC3\xBC\xC3\x9F"
        "e \\\"da\\\"\"\nmsgstr \"\"\n"
        "\n" +
        limit1252 +
        "#: GAMEPC:0x0003\nmsgctxt \"0x0003\"\nmsgid \"\"\n\"a\\n\"\n\"b\"\nmsgstr \"\"\n";
    // Resource ids start at 0x8000 and run on from one resource to the next, empty strings
    // included. TEXT02 takes 0x8000 and 0x8001, so the only string of TEXT05 is 0x8002.
    const std::string resourceEntries =
        "\n#. TEXT02\n" + limit1252 +
        "#: SIMON.GME:0x8000\nmsgctxt \"0x8000\"\nmsgid \"Wo?\"\nmsgstr \"\"\n"
        "\n#. TEXT05\n" +
        limit1252 + "#: SIMON.GME:0x8002\nmsgctxt \"0x8002\"\nmsgid \"F\xC3\xBCnf\"\nmsgstr \"\"\n";
    // The translation file and the template must hold the same entries; the flag argument of
    // headerFor is the only difference between the two expectations.
    EXPECT_EQ(withoutDate(readFileText(dir / "out/GAMEPC.po")),
              headerFor("Simon the Sorcerer", 1252, 4) + gameEntries);
    EXPECT_EQ(withoutDate(readFileText(dir / "out/SIMON.po")),
              headerFor("Simon the Sorcerer", 1252, 4) + resourceEntries);
    EXPECT_EQ(withoutDate(readFileText(dir / "out/GAMEPC.pot")),
              headerFor("Simon the Sorcerer", 1252, 4, true) + gameEntries);
    EXPECT_EQ(withoutDate(readFileText(dir / "out/SIMON.pot")),
              headerFor("Simon the Sorcerer", 1252, 4, true) + resourceEntries);
    // With -P the export writes PO files in place of the plain text files, not next to them.
    EXPECT_FALSE(std::filesystem::exists(dir / "out/GAMEPC.TXT"));
}

TEST(PoExport, NamesTheVoiceSamplesAndTheSecondGamesFiles)
{
    TempDir dir;
    // The sample game program lays out the game directory itself. As prepareDirs is not used, the
    // test creates out on its own.
    runProgram(SAMPLEGAME_PATH, {"game", "-2"}, dir.path());
    std::filesystem::create_directories(dir / "out");

    const ProgramResult result = runQuillmark(dir.path(), {"-oP2", "-c", "1251"});

    // The sample game has script routines, so the line about left out context must be missing
    // here.
    EXPECT_EQ(result.out, banner + "GSPTR30.po: 0 kept, 0 updated (fuzzy), 9 new, 0 obsolete\n"
                                   "SIMON2.po: 0 kept, 0 updated (fuzzy), 9 new, 0 obsolete\n");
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
    // The literal is split because a hex escape takes in all hex digits that follow: "\x04b" in
    // one piece would be the single character 0x4B.
    prepareDirs(dir.path(), GameDirBuilder().textBlock({"ok", "a\x04"
                                                              "b"}));

    const ProgramResult result = runQuillmark(dir.path(), {"-oP"});

    EXPECT_EQ(
        result.err,
        "ERROR: String 0x0001 of GAMEPC holds the character U+0004, which PO files cannot hold\n");
    EXPECT_EQ(result.exitStatus, 1);
    // String 0x0000 is fine and comes first, yet no file may be left behind: one character that
    // cannot be written stops the whole file.
    EXPECT_FALSE(std::filesystem::exists(dir / "out/GAMEPC.po"));
}

// Every byte the game can hold but the zero and 0x04 (which gettext keeps for itself).
std::string everyByte()
{
    std::string text;
    // The counter is an int so that it can reach 256 and end the loop. The result has 254 bytes,
    // well below the limit of 1023 for one string.
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != 4) {
            text += static_cast<char>(byte);
        }
    }
    return text;
}

// Exports twice and imports without touching the files, then compares the game byte for byte.
// Untouched entries have an empty msgstr, which leaves the string as it is, so even bytes that a
// translation may not contain, such as a line break, come through.
TEST(PoRoundTrip, UntouchedExportImportsToTheSameGame)
{
    struct Case {
        std::string name;
        GameDirBuilder game;
        std::vector<std::string> args;
    };
    std::vector<Case> cases;
    // The first game runs with each pair of six languages and three code pages, the second with
    // each language on the default page: 18 and 6 cases, and EveryByte makes 25.
    for (const char* language : {"en", "de", "es", "fr", "it", "pt"}) {
        for (const char* page : {"1252", "1251", "1250"}) {
            cases.push_back({std::string("First-") + language + "-" + page,
                             samplegame::buildSampleGame(Game::first),
                             {"-l", language, "-c", page}});
        }
        cases.push_back({std::string("Second-") + language,
                         samplegame::buildSampleGame(Game::second),
                         {"-2", "-l", language, "-w"}});
    }
    const std::string every = everyByte();
    // Puts empty strings between and before the full ones, so a slip in the numbering would move a
    // text to another id.
    cases.push_back({"EveryByte",
                     GameDirBuilder().textBlock({every, "", every}).textResource(3, {"", every}),
                     {}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        prepareDirs(dir.path(), c.game);
        // Taken before the first export, so the comparison at the end also covers any change an
        // export might make to the game.
        Snapshot expected = gameFiles(dir.path());
        const std::string archive = std::string("game/") + c.game.layout().archiveFileName;
        // The archive is expected as withTrueEndEntry returns it for this game's number of
        // resources, not as the builder wrote it. All other files have to keep their exact bytes.
        expected[archive] = withTrueEndEntry(expected[archive], c.game.layout().resourceCount);

        std::vector<std::string> exportArgs = c.args;
        exportArgs.push_back("-oP");
        ASSERT_EQ(runQuillmark(dir.path(), exportArgs).err, "");
        // The second export updates the untouched files it finds: every entry is kept.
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
    // Empty lines stay in the list, because a line's index is the number of its string;
    // poOfEditedLines adds it to the first id to get the key.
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
    // An empty string has no key in a PO file, so the text import must leave it empty too, or the
    // two ways would give different games.
    if (line.empty()) {
        return line;
    }
    // Reversing works byte by byte, which keeps the letters whole because the text export has one
    // byte for each.
    std::string reversed(line.rbegin(), line.rend());
    // The cut at 900 keeps the result within the 1023 bytes a string may have: 7 bytes before, at
    // most 900 of the line and 2 after make 909. The first literal is split so that the hex escape
    // does not take in the "be" after it.
    return "\xDC"
           "bers. " +
           reversed.substr(0, 900) + " \xE4";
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
        // The id is the first id plus the line's index: line index 2 gives 0x0002 in the game file
        // and 0x8002 in the resources.
        std::snprintf(key, sizeof key, "0x%04X", static_cast<unsigned>(firstId + n));
        // The msgid is "old" for each entry, whatever the game holds, so the import has to go by
        // the key alone. The line is in Windows 1252 and is converted because the PO file is
        // UTF-8.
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
        // The same game is laid out twice: one copy is translated through the text files, the
        // other through PO files, and both must end up equal.
        TempDir text;
        TempDir po;
        prepareDirs(text.path(), game);
        prepareDirs(po.path(), game);
        std::vector<std::string> args = c.args;
        // The mode stays the last argument, so the later steps can switch it through args.back()
        // and keep the language and game options.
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
        std::transform(resourceLines.begin(), resourceLines.end(),
                       std::back_inserter(editedResources), edited);
        writeFileText(text / gameText, linesOf(editedGame));
        writeFileText(text / resourceText, linesOf(editedResources));
        // The PO side is given the unedited lines, since poOfEditedLines applies the edit itself;
        // passing the edited ones would edit them twice.
        writeFileText(po / ("out/" + gamePoName(c.game)), poOfEditedLines(gameLines, 0));
        writeFileText(po / ("out/" + resourcePoName(c.game)),
                      poOfEditedLines(resourceLines, 0x8000));

        args.back() = "-i";
        ASSERT_EQ(runQuillmark(text.path(), args).err, "");
        args.back() = "-iP";
        const ProgramResult imported = runQuillmark(po.path(), args);

        EXPECT_EQ(imported.err, "");
        EXPECT_EQ(gameFiles(po.path()), gameFiles(text.path()));
        // Two imports that both did nothing would also leave equal games. These two checks make
        // sure the game file and the archive really changed.
        EXPECT_NE(readFileBytes(po / (std::string("game/") + game.layout().gameFileName)),
                  game.gameFileBytes());
        EXPECT_NE(readFileBytes(po / (std::string("game/") + game.layout().archiveFileName)),
                  game.archiveBytes());
    }
}

// A Russian translation of the German game: the German map's letters read as German in the
// PO file, the Cyrillic letters of the translation go to their Windows 1251 bytes, and an
// entry whose translation is its source unchanged keeps the codes it had.
TEST(PoRoundTrip, CyrillicPageUnderTheGermanMap)
{
    TempDir dir;
    // 0x25 and 0x3D are both u-umlaut under -l de; 0xEE is the Cyrillic o of the page.
    const GameDirBuilder game =
        GameDirBuilder().textBlock({"Schl\x25ssel", "T\x3Dr \xEE"}).textResource(1, {"Zauberstab"});
    prepareDirs(dir.path(), game);

    ASSERT_EQ(runQuillmark(dir.path(), {"-oP", "-l", "de", "-c", "1251"}).err, "");
    const std::string exported = readFileText(dir / "out/GAMEPC.po");
    // Two different codes, 0x25 here and 0x3D in the next string, are exported as the same letter,
    // so the PO text alone cannot say which one the game had.
    EXPECT_NE(exported.find("msgid \"Schl\u00FCssel\"\n"), std::string::npos);
    EXPECT_NE(exported.find("msgid \"T\u00FCr \u043E\"\n"), std::string::npos);

    // The first translation repeats its source. The second mixes Cyrillic letters with a u-umlaut,
    // which page 1251 lacks and only the German map can supply.
    writeFileText(dir / "out/GAMEPC.po",
                  poFileText({{"0x0000", "Schl\u00FCssel", "Schl\u00FCssel", ""},
                              {"0x0001", "T\u00FCr \u043E",
                               "\u0414\u0432\u0435\u0440\u044C \u043E \u00FC", ""}}));
    writeFileText(dir / "out/SIMON.po",
                  poFileText({{"0x8000", "Zauberstab",
                               "\u0412\u043E\u043B\u0448\u0435\u0431\u043D\u0430\u044F", ""}}));
    const ProgramResult imported = runQuillmark(dir.path(), {"-iP", "-l", "de", "-c", "1251"});

    EXPECT_EQ(imported.err, "");
    EXPECT_EQ(imported.exitStatus, 0);
    // The unchanged string keeps its 0x25, whereas the newly typed u-umlaut gets 0x3D. The byte
    // 0xFC, u-umlaut in page 1252, is the Cyrillic soft sign here, which shows that the letters
    // went through page 1251.
    EXPECT_EQ(readFileBytes(dir / "game/GAMEPC"),
              GameDirBuilder()
                  .textBlock({"Schl\x25ssel", "\xC4\xE2\xE5\xF0\xFC \xEE \x3D"})
                  .gameFileBytes());
    // The nine Cyrillic letters become nine bytes of page 1251, so the archive must hold the short
    // form and not the 18 bytes of UTF-8.
    EXPECT_EQ(
        readFileBytes(dir / "game/SIMON.GME"),
        GameDirBuilder().textResource(1, {"\xC2\xEE\xEB\xF8\xE5\xE1\xED\xE0\xFF"}).archiveBytes());
}

// Characters whose code the language map gives a letter of its own, and letters the page
// lacks, have no game code: the import refuses them instead of writing another letter.
TEST(PoImport, ACharacterWithoutAGameCodeIsAnError)
{
    struct Case {
        std::string name;
        std::vector<std::string> args;
        std::string translation;
        std::string detail;
    };
    // The first three characters exist in the code page, but the German map shows their codes as
    // other letters: writing 0x40 for the at sign would put an i-circumflex on the screen. The
    // last one has no code at all, because page 1251 has no a-umlaut and no German map is chosen
    // to supply one.
    const std::vector<Case> cases = {
        {"AtSignUnderGerman",
         {"-l", "de"},
         "a@b",
         "U+0040 (@) has no game code with -l de: the game shows 0x40 as \u00EE"},
        {"DollarUnderGerman",
         {"-l", "de"},
         "5$",
         "U+0024 ($) has no game code with -l de: the game shows 0x24 as \u00F6"},
        {"BacktickUnderGermanCyrillic",
         {"-l", "de", "-c", "1251"},
         "`",
         "U+0060 (`) has no game code with -l de: the game shows 0x60 as \u00F9"},
        {"UmlautUnderEnglishCyrillic",
         {"-c", "1251"},
         "\u00E4",
         "code page 1251 has no character U+00E4 (\u00E4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        prepareDirs(dir.path(), GameDirBuilder().textBlock({"eins"}).textResource(1, {"zwei"}));
        writeFileText(dir / "out/GAMEPC.po", poFileText({{"0x0000", "eins", c.translation, ""}}));
        // The import reads both files, so the one without entries has to be there too; otherwise
        // its absence would be reported as a second problem.
        writeFileText(dir / "out/SIMON.po", poFileText({}));
        const Snapshot before = snapshot(dir.path());
        std::vector<std::string> args = c.args;
        args.push_back("-iP");

        const ProgramResult result = runQuillmark(dir.path(), args);

        EXPECT_EQ(result.err, "ERROR: Bad PO file GAMEPC.po\n  out/GAMEPC.po, line 7, 0x0000: " +
                                  c.detail + "\n");
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(snapshot(dir.path()), before);
    }
}

TEST(PoImport, CountsTranslatedKeptAndFuzzyStrings)
{
    TempDir dir;
    prepareDirs(
        dir.path(),
        GameDirBuilder().textBlock({"eins", "zwei", "drei", "", "vier"}).textResource(1, {"fünf"}));
    // The entries are out of order on purpose. The obsolete one at the end names the empty string
    // 0x0003, which a live entry may not do, so the import has to pass over obsolete entries
    // instead of checking their keys.
    writeFileText(dir / "out/GAMEPC.po",
                  poFileText({{"0x0004", "vier", "four", ""},
                              {"0x0000", "eins", "one", ""},
                              {"0x0001", "zwei", "two", "fuzzy"},
                              {"0x0002", "drei", "", ""}}) +
                      "\n#~ msgctxt \"0x0003\"\n#~ msgid \"alt\"\n#~ msgstr \"old\"\n");
    writeFileText(dir / "out/SIMON.po", poFileText({}));

    const ProgramResult result = runQuillmark(dir.path(), {"-iP"});

    // The counts cover all six strings of the game: 0x0000 and 0x0004 are translated, 0x0001 is
    // fuzzy, and three are kept: 0x0002 with its empty msgstr, the empty 0x0003 and the resource
    // string without an entry.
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
    // The header alone, with no entry: a valid file that leaves all strings of the game as they
    // are. Cases also append hand-written entries that poFileText cannot express, such as one
    // without a key.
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
        {"Plural",
         empty + "\nmsgctxt \"0x0000\"\nmsgid \"a\"\nmsgid_plural \"b\"\nmsgstr[0] \"c\"\n", empty,
         "ERROR: Bad PO file GAMEPC.po\n  out/GAMEPC.po, line 5, 0x0000: a plural entry; the game has no plural forms\n"},
        {"LineBreak", poFileText({{"0x0000", "a", "one\\ntwo", ""}}), empty,
         "ERROR: Bad PO file GAMEPC.po\n  out/GAMEPC.po, line 7, 0x0000: the translation holds a line break\n"},
        {"TooLong", poFileText({{"0x0000", "a", std::string(1022, 'x') + "\xC3\xA4\xC3\xA4", ""}}),
         empty,
         "ERROR: Bad PO file GAMEPC.po\n  out/GAMEPC.po, line 7, 0x0000: the translation is 1024 bytes long in "
         "the game; at most 1023 fit\n"},
        {"NotInTheCodePage", poFileText({{"0x0000", "a", "\xD0\x96uk", ""}}), empty,
         "ERROR: Bad PO file GAMEPC.po\n  out/GAMEPC.po, line 7, 0x0000: code page 1252 has no character U+0416 "
         "(\xD0\x96)\n"},
        {"SyntaxInTheSecondFile", poFileText({{"0x0000", "a", "one", ""}}), empty + "msgid \"x\n",
         "ERROR: Bad PO file SIMON.po\n  out/SIMON.po, line 4: string without its closing quote\n"},
        {"BadKeyInTheSecondFile", poFileText({{"0x0000", "a", "one", ""}}),
         poFileText({{"0x8001", "x", "y", ""}}),
         "ERROR: Bad PO file SIMON.po\n  out/SIMON.po, line 5, 0x8001: names no string of this file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        prepareDirs(dir.path(), GameDirBuilder().textBlock({"eins", ""}).textResource(1, {"zwei"}));
        writeFileText(dir / "out/GAMEPC.po", c.gamePo);
        writeFileText(dir / "out/SIMON.po", c.resourcePo);
        // Covers the game and the PO files together. In the last two cases the first file is
        // valid, so an import that wrote the game file before reading the second one would be
        // caught here.
        const Snapshot before = snapshot(dir.path());

        const ProgramResult result = runQuillmark(dir.path(), {"-iP"});

        // Standard output ends after the banner, since the line with the counts is for imports
        // that went through.
        EXPECT_EQ(result.out, banner);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(snapshot(dir.path()), before);
    }
}

// What a PO file says about itself: its code page and its game. The export's header names
// both; -c may be left out at the import and must not contradict the file.
TEST(PoImport, TheHeaderNamesTheCodePageAndTheGame)
{
    // Adds fields behind the Content-Type line of the header that poFileText writes. That line has
    // to match character for character: if it is not found, replace gets npos as its position and
    // throws.
    const auto withHeader = [](const std::string& fields, const std::vector<PoTestEntry>& entries) {
        std::string text = poFileText(entries);
        const std::string charset = "\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
        return text.replace(text.find(charset), charset.size(), charset + fields);
    };
    const std::string cyrillic = "\"X-Code-Page: 1251\\n\"\n";
    const std::string translated = "\u0434\u0430";
    struct Case {
        std::string name;
        std::vector<std::string> args;
        std::string gamePo;
        std::string resourcePo;
        // A case with an error text also expects exit status 1 and an unchanged directory.
        std::string err; // empty: imported, the Cyrillic letters at their 1251 bytes
    };
    // The header of poFileText names neither page nor game, so each case adds only the field it is
    // about. When the two files disagree, GAMEPC.po sets the page and SIMON.po is the one refused.
    const std::vector<Case> cases = {
        {"PageFromTheHeader",
         {"-l", "de"},
         withHeader(cyrillic, {{"0x0000", "eins", translated, ""}}),
         withHeader(cyrillic, {}),
         ""},
        {"PageGivenAndTheSame",
         {"-c", "1251"},
         withHeader(cyrillic, {{"0x0000", "eins", translated, ""}}),
         withHeader(cyrillic, {}),
         ""},
        {"PageGivenAndAnother",
         {"-c", "1252"},
         withHeader(cyrillic, {{"0x0000", "eins", "one", ""}}),
         poFileText({}),
         "ERROR: Bad PO file GAMEPC.po\n  out/GAMEPC.po, line 1: the header says X-Code-Page: 1251, not the 1252 "
         "of -c\n"},
        {"FilesDisagree",
         {},
         withHeader(cyrillic, {}),
         withHeader("\"X-Code-Page: 1250\\n\"\n", {}),
         "ERROR: Bad PO file SIMON.po\n  out/SIMON.po, line 1: the header says X-Code-Page: 1250, not the 1251 of "
         "GAMEPC.po\n"},
        {"UnknownPage",
         {},
         withHeader("\"X-Code-Page: 866\\n\"\n", {}),
         poFileText({}),
         "ERROR: Bad PO file GAMEPC.po\n  out/GAMEPC.po, line 1: the header says X-Code-Page: 866; known are 1250, "
         "1251, 1252\n"},
        {"FileOfTheSecondGame",
         {},
         poFileText({}),
         withHeader("\"Project-Id-Version: Simon the Sorcerer 2\\n\"\n",
                    {{"0x8000", "zwei", "two", ""}}),
         "ERROR: Bad PO file SIMON.po\n  out/SIMON.po, line 1: the header's Project-Id-Version is Simon the "
         "Sorcerer 2: a file of the second game (-2)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        prepareDirs(dir.path(), GameDirBuilder().textBlock({"eins"}).textResource(1, {"zwei"}));
        writeFileText(dir / "out/GAMEPC.po", c.gamePo);
        writeFileText(dir / "out/SIMON.po", c.resourcePo);
        Snapshot expected = snapshot(dir.path());
        // After a successful import only GAMEPC may differ, with the two letters at 0xE4 and 0xE0.
        // The resource string has no entry in these cases, so the archive must keep its bytes.
        if (c.err.empty()) {
            expected["game/GAMEPC"] = GameDirBuilder().textBlock({"\xE4\xE0"}).gameFileBytes();
        }
        std::vector<std::string> args = c.args;
        args.push_back("-iP");

        const ProgramResult result = runQuillmark(dir.path(), args);

        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.exitStatus, c.err.empty() ? 0 : 1);
        EXPECT_EQ(snapshot(dir.path()), expected);
    }
}

// Damage that gettext's reader takes silently: a file of CR line ends reads as one comment,
// and a zero byte ends a string early.
TEST(PoImport, CrLineEndsAndZeroBytesAreRefused)
{
    std::string crOnly = poFileText({{"0x0000", "eins", "one", ""}});
    std::replace(crOnly.begin(), crOnly.end(), '\n', '\r');
    const std::string crInside =
        poFileText({}) + "\n# a\rb\nmsgctxt \"0x0000\"\nmsgid \"eins\"\nmsgstr \"one\"\n";
    struct Case {
        std::string name;
        std::string gamePo;
        std::string detail;
    };
    // The doubled backslash puts the escape itself into the PO file, where gettext turns it into a
    // zero byte. In ZeroFirst the zero comes before all else, so read as a C string the
    // translation would look empty, as if nobody had translated it.
    const std::vector<Case> cases = {
        {"CrLineEnds", crOnly,
         "line 1: a line ends in CR alone; save the file with LF or CR LF line ends"},
        {"CrInsideAComment", crInside,
         "line 5: a line ends in CR alone; save the file with LF or CR LF line ends"},
        {"EscapedZero", poFileText({{"0x0000", "eins", "on\\0e", ""}}),
         "line 7, 0x0000: the translation holds a zero byte"},
        {"ZeroFirst", poFileText({{"0x0000", "eins", "\\000one", ""}}),
         "line 7, 0x0000: the translation holds a zero byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        prepareDirs(dir.path(), GameDirBuilder().textBlock({"eins"}).textResource(1, {"zwei"}));
        writeFileText(dir / "out/GAMEPC.po", c.gamePo);
        writeFileText(dir / "out/SIMON.po", poFileText({}));
        const Snapshot before = snapshot(dir.path());

        const ProgramResult result = runQuillmark(dir.path(), {"-iP"});

        EXPECT_EQ(result.err, "ERROR: Bad PO file GAMEPC.po\n  out/GAMEPC.po, " + c.detail + "\n");
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(snapshot(dir.path()), before);
    }
}

// A file with hundreds of bad entries takes one run: every problem of both files is listed,
// the first hundred shown, and the game is left as it was.
TEST(PoImport, EveryProblemOfBothFilesIsListed)
{
    std::vector<std::string> strings;
    std::vector<PoTestEntry> entries;
    // Each even entry gets a Cyrillic word that page 1252 cannot hold, each odd one a good
    // translation, which makes 150 problems in this file.
    for (int n = 0; n < 300; ++n) {
        strings.push_back("Wort " + std::to_string(n));
        char key[16];
        std::snprintf(key, sizeof key, "0x%04X", static_cast<unsigned>(n));
        entries.push_back(
            {key, strings.back(), n % 2 == 0 ? "\u0421\u043B\u043E\u0432\u043E" : "ok", ""});
    }
    TempDir dir;
    prepareDirs(dir.path(), GameDirBuilder().textBlock(strings).textResource(1, {"zwei"}));
    writeFileText(dir / "out/GAMEPC.po", poFileText(entries));
    // The game has a single resource string, 0x8000, so this key is problem 151. It lies beyond
    // the hundred shown and is seen only in the total, which proves that the second file was still
    // checked.
    writeFileText(dir / "out/SIMON.po", poFileText({{"0x8005", "x", "y", ""}}));
    const Snapshot before = snapshot(dir.path());

    const ProgramResult result = runQuillmark(dir.path(), {"-iP"});

    std::string expected;
    for (int n = 0; n < 200; n += 2) {
        expected += "ERROR: Bad PO file GAMEPC.po\n  out/GAMEPC.po, line " +
                    std::to_string(7 + 4 * n) + ", " + entries[n].key +
                    ": code page 1252 has no character U+0421 (\u0421)\n";
    }
    expected += "ERROR: 151 problems, the first 100 shown; nothing was written\n";
    EXPECT_EQ(result.err, expected);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(snapshot(dir.path()), before);
}

TEST(PoImport, CheckWritesNothing)
{
    TempDir dir;
    prepareDirs(dir.path(), GameDirBuilder().textBlock({"eins", "zwei"}).textResource(1, {"drei"}));
    // String 0x0001 gets no entry and the resource string a fuzzy one, so each of the three counts
    // below has exactly one string to show.
    writeFileText(dir / "out/GAMEPC.po", poFileText({{"0x0000", "eins", "one", ""}}));
    writeFileText(dir / "out/SIMON.po", poFileText({{"0x8000", "drei", "three", "fuzzy"}}));
    const Snapshot before = snapshot(dir.path());

    // The n among the joined options makes this a check: the files are read and counted as in an
    // import, but the game is not touched.
    const ProgramResult checked = runQuillmark(dir.path(), {"-inP"});

    EXPECT_EQ(
        checked.out,
        banner +
            "No problems found: 1 strings translated, 1 kept, 1 fuzzy (kept); nothing was written\n");
    EXPECT_EQ(checked.err, "");
    EXPECT_EQ(checked.exitStatus, 0);
    EXPECT_EQ(snapshot(dir.path()), before);
}

TEST(PoImport, MissingFileAndUnknownCodePage)
{
    TempDir dir;
    // No PO file is put into out, so both names the import looks for are missing.
    prepareDirs(dir.path(), GameDirBuilder().textBlock({"eins"}));
    const Snapshot before = snapshot(dir.path());

    const ProgramResult missing = runQuillmark(dir.path(), {"-iP"});
    // The c at the end of the joined options takes the next argument as its value. The page is
    // refused before the export writes a file, as the last comparison shows.
    const ProgramResult unknownPage = runQuillmark(dir.path(), {"-oPc", "866"});

    // The import does not stop at the first missing file. With more than one problem a closing
    // line gives their number, which the tests with a single problem do not expect.
    EXPECT_EQ(missing.err, "ERROR: Can't open out/GAMEPC.po\n" + noSuchFile +
                               "ERROR: Can't open out/SIMON.po\n" + noSuchFile +
                               "ERROR: 2 problems; nothing was written\n");
    EXPECT_EQ(unknownPage.err, "ERROR: Unknown code page 866 (known: 1250, 1251, 1252)\n");
    EXPECT_EQ(unknownPage.exitStatus, 1);
    EXPECT_EQ(snapshot(dir.path()), before);
}

} // namespace

} // namespace po_test
