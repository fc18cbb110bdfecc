// End to end: a team's translation cycle with the built quillmark. Export, translate, import,
// export again (the team's file comes back as it was), a patched game's export (the file is
// updated, not replaced), and the team's files refused before anything is written.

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

using builders::Game;
using builders::GameDirBuilder;
using namespace testing_support;

// The games built in this file from text blocks and resources alone have no script routines, so
// their exports print this line between the banner and the counts. Exports of the sample game do
// not.
const std::string noContext = "Script context left out of the PO files: Read error in GAMEPC\n";

// Takes the arguments by value, so a caller can pass a literal list and get it back with -2 added
// for the second game.
std::vector<std::string> withGame(std::vector<std::string> args, Game game)
{
    if (game == Game::second) {
        args.push_back("-2");
    }
    return args;
}

// Follows one set of files through export, translation, import and export again, for both games.
// After the import the game holds the translations instead of the source texts, so the second
// export has to recognise its own entries by more than the msgid.
TEST(PoCycle, TheExportAfterAnImportGivesTheTeamsFileBack)
{
    for (const Game game : {Game::first, Game::second}) {
        SCOPED_TRACE(game == Game::first ? "first" : "second");
        TempDir dir;
        prepareDirs(dir.path(), samplegame::buildSampleGame(game));
        // Each later run has to pass the same -l de, because the language map decides which letter
        // a game byte stands for in the PO files.
        ASSERT_EQ(runQuillmark(dir.path(), withGame({"-oP", "-l", "de"}, game)).err, "");
        const std::vector<std::string> names = {"out/" + gamePoName(game),
                                                "out/" + resourcePoName(game)};
        for (const std::string& name : names) {
            // One entry stays fuzzy: the game keeps its text there, and the entry its flag.
            bool first = true;
            // The edit goes over the entries of the translated file. The header is passed over, so
            // the first real entry of each file gets the translator's comment and the fuzzy flag.
            writeFileText(dir / name,
                          editedPo(translatedToRussian(readFileText(dir / name)),
                                   [&](quillmark::PoEntry& entry) {
                                       if (!entry.isHeader() && first) {
                                           entry.translatorComments = {"Ivan: check this one"};
                                           entry.flags = {"fuzzy"};
                                           first = false;
                                       }
                                   }));
        }
        // Taken before the second export writes to the same files, so this is the only copy of the
        // team's text left to compare with.
        const Snapshot team = snapshot(dir / "out");
        const ProgramResult imported =
            runQuillmark(dir.path(), withGame({"-iP", "-l", "de"}, game));
        ASSERT_EQ(imported.err, "");
        const Snapshot translatedGame = gameFiles(dir.path());

        const ProgramResult second = runQuillmark(dir.path(), withGame({"-oP", "-l", "de"}, game));

        // Each of the nine entries per file counts as kept: eight whose translation is now in the
        // game, and the fuzzy one whose source text is still there.
        EXPECT_EQ(second.out,
                  banner + gamePoName(game) + ": 9 kept, 0 updated (fuzzy), 0 new, 0 obsolete\n" +
                      resourcePoName(game) + ": 9 kept, 0 updated (fuzzy), 0 new, 0 obsolete\n");
        EXPECT_EQ(second.err, "");
        for (const std::string& name : names) {
            // The snapshot was taken of out itself, so its keys lack the four characters "out/"
            // that the names start with.
            const std::string bare = name.substr(4);
            // The dates in the header may differ from run to run, so both sides are compared
            // without them.
            EXPECT_EQ(withoutDate(readFileText(dir / name)),
                      withoutDate(std::string(team.at(bare).begin(), team.at(bare).end())))
                << name;
        }
        // Importing the files again into the already translated game must report the same counts
        // and change no byte of it.
        ASSERT_EQ(runQuillmark(dir.path(), withGame({"-iP", "-l", "de"}, game)).out, imported.out);
        EXPECT_EQ(gameFiles(dir.path()), translatedGame);
    }
}

// The original game and its patch: string 1 changes, string 2 is dropped, string 3 is new.
GameDirBuilder originalGame()
{
    // A string's position is its id, so a dropped string is left empty in place and does not move
    // the ones after it. String 3 is empty here for the same reason: the patch fills it.
    return GameDirBuilder()
        .textBlock({"Hello", "Goodbye, my friend.", "Door", ""})
        .textResource(1, {"Key"});
}
GameDirBuilder patchedGame()
{
    return GameDirBuilder()
        .textBlock({"Hello", "Goodbye, my friends.", "", "Window"})
        .textResource(1, {"Key"});
}

TEST(PoCycle, APatchedGamesExportUpdatesTheTranslatedFile)
{
    TempDir dir;
    prepareDirs(dir.path(), originalGame());
    ASSERT_EQ(runQuillmark(dir.path(), {"-oP"}).err, "");
    for (const char* name : {"out/GAMEPC.po", "out/SIMON.po"}) {
        writeFileText(dir / name, translatedToRussian(readFileText(dir / name)));
    }
    // The four translated strings are the three non-empty ones of the text block and the one in
    // the resource. The empty string 3 is the one kept.
    ASSERT_EQ(runQuillmark(dir.path(), {"-iP"}).out,
              banner + "4 strings translated, 1 kept, 0 fuzzy (kept)\n");
    // Puts the patched, untranslated game in place of the translated one. The team's files in out
    // have to survive this step, since the next export merges with them.
    prepareDirs(dir.path(), patchedGame());

    const ProgramResult patched = runQuillmark(dir.path(), {"-oP"});

    // Of the game file's strings, "Hello" is kept, the changed goodbye is updated, "Window" is new
    // and "Door" is obsolete. The resource did not change, so its entry is kept.
    EXPECT_EQ(patched.out, banner + noContext +
                               "GAMEPC.po: 1 kept, 1 updated (fuzzy), 1 new, 1 obsolete\n"
                               "SIMON.po: 1 kept, 0 updated (fuzzy), 0 new, 0 obsolete\n");
    const std::string limit = "#. at most 1023 characters (bytes in code page 1252)\n";
    const std::string entries = withoutDate(readFileText(dir / "out/GAMEPC.po"));
    // The header has no "#." comment, so the first one marks where the entries begin. The updated
    // entry keeps its old translation, turns fuzzy and shows the former source after "#|"; the
    // dropped one moves to the end as "#~" lines with its translation.
    EXPECT_EQ(
        entries.substr(entries.find("\n#.")),
        "\n" + limit +
            "#: GAMEPC:0x0000\nmsgctxt \"0x0000\"\nmsgid \"Hello\"\nmsgstr \"RU Hello\"\n"
            "\n" +
            limit +
            "#: GAMEPC:0x0001\n#, fuzzy\n#| msgctxt \"0x0001\"\n#| msgid \"Goodbye, my friend.\"\n"
            "msgctxt \"0x0001\"\nmsgid \"Goodbye, my friends.\"\nmsgstr \"RU Goodbye, my friend.\"\n"
            "\n" +
            limit +
            "#: GAMEPC:0x0003\nmsgctxt \"0x0003\"\nmsgid \"Window\"\nmsgstr \"\"\n"
            "\n#~ msgctxt \"0x0002\"\n#~ msgid \"Door\"\n#~ msgstr \"RU Door\"\n");
    // The template shows the new source text with an empty msgstr: nothing of the team's file goes
    // into it.
    EXPECT_NE(
        readFileText(dir / "out/GAMEPC.pot").find("msgid \"Goodbye, my friends.\"\nmsgstr \"\"\n"),
        std::string::npos);

    const ProgramResult imported = runQuillmark(dir.path(), {"-iP"});

    // All five strings are counted: "Hello" and "Key" are translated, the empty string 2 and the
    // untranslated "Window" are kept, and the changed goodbye is fuzzy. The game therefore shows
    // the patched English goodbye, not the outdated translation.
    EXPECT_EQ(imported.out, banner + "2 strings translated, 2 kept, 1 fuzzy (kept)\n");
    EXPECT_EQ(readFileBytes(dir / "game/GAMEPC"),
              GameDirBuilder()
                  .textBlock({"RU Hello", "Goodbye, my friends.", "", "Window"})
                  .gameFileBytes());
}

TEST(PoCycle, TeamsFilesThatCannotBeMergedStopTheExportBeforeAnythingIsWritten)
{
    struct Case {
        std::string name;
        std::string team; // SIMON.po
        std::vector<std::string> args;
        std::string err;
    };
    // The smallest header a case can build on: each header case adds one more quoted line, which
    // continues the msgstr.
    const std::string header = "msgid \"\"\nmsgstr \"\"\n";
    const std::vector<Case> cases = {
        {"OtherCodePageThanMinusC",
         header + "\"X-Code-Page: 1251\\n\"\n",
         {"-oP", "-c", "1252"},
         "ERROR: Bad PO file SIMON.po\n  out/SIMON.po, line 1: the header says X-Code-Page: 1251, not the 1252 of -c\n"},
        {"OtherCodePageThanTheOtherFile",
         header + "\"X-Code-Page: 1251\\n\"\n",
         {"-oP"},
         "ERROR: Bad PO file SIMON.po\n  out/SIMON.po, line 1: the header says X-Code-Page: 1251, not the 1252 of "
         "GAMEPC.po\n"},
        {"UnknownCodePage",
         header + "\"X-Code-Page: 866\\n\"\n",
         {"-oP"},
         "ERROR: Bad PO file SIMON.po\n  out/SIMON.po, line 1: the header says X-Code-Page: 866; known are 1250, 1251, "
         "1252\n"},
        {"OtherGame",
         header + "\"Project-Id-Version: Simon the Sorcerer 2\\n\"\n",
         {"-oP"},
         "ERROR: Bad PO file SIMON.po\n  out/SIMON.po, line 1: the header's Project-Id-Version is Simon the Sorcerer 2: "
         "a file of the second game (-2)\n"},
        {"BadFile", header + "\nmsgid \"a\"\n", {"-oP"}, "ERROR: Bad PO file SIMON.po\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        prepareDirs(dir.path(), originalGame());
        writeFileText(dir / "out/SIMON.po", c.team);
        // Only this case needs a second file of the team's, naming 1252, for SIMON.po to disagree
        // with. The choice hangs on the case's name, so renaming the case means changing it here
        // too.
        if (c.name == "OtherCodePageThanTheOtherFile") {
            writeFileText(dir / "out/GAMEPC.po", header + "\"X-Code-Page: 1252\\n\"\n");
        }
        const Snapshot before = snapshot(dir / "out");

        const ProgramResult result = runQuillmark(dir.path(), c.args);

        // Compares only as much of the output as the case gives, because BadFile states just the
        // first line and leaves the details after it open.
        EXPECT_EQ(result.err.substr(0, c.err.size()), c.err);
        EXPECT_EQ(result.exitStatus, 1);
        // The whole directory is compared, so a template written before the refusal would fail the
        // test as well.
        EXPECT_EQ(snapshot(dir / "out"), before);
    }
}

// As the import does, the export takes the code page the team's files name when -c is not given.
TEST(PoCycle, TheTeamsCodePageIsTheExportsWithoutMinusC)
{
    TempDir dir;
    prepareDirs(dir.path(), GameDirBuilder().textBlock({"\xE4"}).textResource(1, {"Key"}));
    // This run writes X-Code-Page: 1251 into the header, and the next run has nothing else to
    // learn the page from.
    ASSERT_EQ(runQuillmark(dir.path(), {"-oP", "-c", "1251"}).err, "");

    const ProgramResult again = runQuillmark(dir.path(), {"-oP"});

    EXPECT_EQ(again.err, "");
    // Under the default page 1252 the byte 0xE4 would be a-umlaut and no longer match the msgid;
    // that the entry is kept shows that 1251 was used for the comparison.
    EXPECT_NE(again.out.find("GAMEPC.po: 1 kept, 0 updated (fuzzy), 0 new, 0 obsolete\n"),
              std::string::npos);
    for (const char* name : {"out/GAMEPC.po", "out/GAMEPC.pot"}) {
        const std::string text = readFileText(dir / name);
        EXPECT_NE(text.find("\"X-Code-Page: 1251\\n\""), std::string::npos) << name;
        EXPECT_NE(text.find("msgid \"\xD0\xB4\"\n"), std::string::npos)
            << name; // 0xE4 is Cyrillic de in 1251
    }
}

TEST(PoCycle, TemplatesAreAlwaysWrittenAnew)
{
    TempDir dir;
    prepareDirs(dir.path(), originalGame());
    ASSERT_EQ(runQuillmark(dir.path(), {"-oP"}).err, "");
    const std::string fresh = withoutDate(readFileText(dir / "out/GAMEPC.pot"));
    // Fills the template with translations as if someone had worked in it by mistake. A merge
    // would keep them, so only a file written from nothing can equal the fresh one.
    writeFileText(dir / "out/GAMEPC.pot",
                  translatedToRussian(readFileText(dir / "out/GAMEPC.pot")));

    ASSERT_EQ(runQuillmark(dir.path(), {"-oP"}).err, "");

    EXPECT_EQ(withoutDate(readFileText(dir / "out/GAMEPC.pot")), fresh);
}

} // namespace

} // namespace po_test
