// The exported PO files in the hands of gettext's own tools, as translators' programs and
// platforms treat them: msgfmt checks them, msgcat rewrites them, msgmerge updates a translation
// against a newer export, msgattrib marks entries fuzzy and clears the marks. Each result
// imports as gettext's semantics say. Without gettext installed the tests are skipped, except
// in CI (CI set), where they fail.

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "builders/gameDirBuilder.h"
#include "texttool/po/poWriter.h"
#include "tests/po/poRun.h"
#include "tests/support/quillmarkRun.h"
#include "tests/support/testing.h"
#include "tools/samplegame/sampleGame.h"

namespace po_test {

namespace {

using builders::Game;
using builders::GameDirBuilder;
using namespace testing_support;

#define REQUIRE_GETTEXT()                                                                          \
    do {                                                                                           \
        if (!haveProgram("msgfmt") || !haveProgram("msgcat") || !haveProgram("msgmerge") ||       \
            !haveProgram("msgattrib")) {                                                           \
            if (std::getenv("CI") != nullptr) {                                                   \
                FAIL() << "gettext's tools are not installed (scripts/install-deps.sh)";           \
            }                                                                                      \
            GTEST_SKIP() << "gettext's tools are not installed";                                   \
        }                                                                                          \
    } while (false)

ProgramResult runTool(const std::filesystem::path& dir, const std::string& tool, const std::vector<std::string>& args)
{
    return runProgram("/usr/bin/env", [&] {
        std::vector<std::string> all = {tool};
        all.insert(all.end(), args.begin(), args.end());
        return all;
    }(), dir);
}

// The exported text with the msgstr of each keyed entry set to its translation.
std::string translated(std::string po, const std::map<std::string, std::string>& translations)
{
    for (const auto& [key, translation] : translations) {
        const std::size_t entry = po.find("msgctxt \"" + key + "\"\n");
        EXPECT_NE(entry, std::string::npos) << key;
        const std::string empty = "msgstr \"\"\n";
        const std::size_t msgstr = po.find(empty, entry);
        po.replace(msgstr, empty.size(), "msgstr \"" + translation + "\"\n");
    }
    return po;
}

TEST(GettextTools, MsgfmtChecksEveryExportWithoutAWord)
{
    REQUIRE_GETTEXT();
    struct Case {
        std::string name;
        Game game;
        std::vector<std::string> args;
    };
    const std::vector<Case> cases = {
        {"FirstGerman", Game::first, {"-oP", "-l", "de"}},
        {"FirstCyrillic", Game::first, {"-oP", "-c", "1251"}},
        {"SecondEnglishCrLf", Game::second, {"-oP2w"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        prepareDirs(dir.path(), samplegame::buildSampleGame(c.game));
        ASSERT_EQ(runQuillmark(dir.path(), c.args).err, "");
        for (const std::string& name : {gamePoName(c.game), resourcePoName(c.game)}) {
            const ProgramResult check =
                runTool(dir.path(), "msgfmt", {"--check-format", "--check-header", "-o", "/dev/null", "out/" + name});
            EXPECT_EQ(check.err, "") << name;
            EXPECT_EQ(check.exitStatus, 0) << name;
        }
    }
}

TEST(GettextTools, MsgcatChangesNothingAndItsOutputImportsTheSame)
{
    REQUIRE_GETTEXT();
    for (Game game : {Game::first, Game::second}) {
        SCOPED_TRACE(game == Game::first ? "first" : "second");
        TempDir dir;
        prepareDirs(dir.path(), samplegame::buildSampleGame(game));
        ASSERT_EQ(runQuillmark(dir.path(), {"-oP", "-l", "de", game == Game::second ? "-2" : "-"}).err, "");
        const std::string po = "out/" + gamePoName(game);
        const std::string key = "0x0000";
        writeFileText(dir / po, translated(readFileText(dir / po), {{key, "Zauberst\xC3\xA4" "bchen"}}));
        const ProgramResult cat = runTool(dir.path(), "msgcat", {po, "-o", po + ".cat"});
        ASSERT_EQ(cat.exitStatus, 0) << cat.err;
        EXPECT_EQ(readFileText(dir / (po + ".cat")), readFileText(dir / po));

        std::filesystem::rename(dir / (po + ".cat"), dir / po);
        const ProgramResult imported = runQuillmark(dir.path(), {"-iP", "-l", "de", game == Game::second ? "-2" : "-"});
        EXPECT_EQ(imported.err, "");
        const std::string gameFile = readFileText(dir / "game" / samplegame::buildSampleGame(game).layout().gameFileName);
        // With the German map the game stores a-umlaut as 0x23.
        EXPECT_NE(gameFile.find(std::string("Zauberst\x23" "bchen") + '\0'), std::string::npos);
    }
}

// Strings longer than a line, written by our writer, come back from msgcat byte for byte: a
// run of spaces at every place around the wrapping column (gettext breaks a line only after
// the last space of a run, even where the run reaches past the column), a word longer than a
// line, and escapes at the edge; in msgid and msgstr, and behind the "#| " of a previous msgid.
TEST(GettextTools, MsgcatKeepsTheWrappingOfLongStrings)
{
    REQUIRE_GETTEXT();
    std::vector<std::string> texts;
    for (const std::size_t run : {2u, 3u, 6u}) {
        for (std::size_t before = 66; before <= 80; ++before) {
            texts.push_back(std::string(before, 'a') + std::string(run, ' ') + std::string(20, 'b') + " " +
                            std::string(70, 'c') + std::string(run, ' ') + "d");
        }
    }
    texts.push_back(std::string(100, 'x') + " y");
    for (std::size_t before = 70; before <= 78; ++before) {
        texts.push_back(std::string(before, 'e') + " \"quoted\"\t\\ " + std::string(60, 'f'));
    }

    quillmark::PoEntry header;
    header.translations = {"Content-Type: text/plain; charset=UTF-8\n"};
    std::ostringstream out;
    quillmark::writePoEntry(out, header, true);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        quillmark::PoEntry entry;
        entry.context = "0x" + std::to_string(1000 + i);
        entry.id = texts[i];
        entry.translations = {texts[texts.size() - 1 - i]};
        if (i % 4 == 3) {
            entry.flags = {"fuzzy"};
            entry.previousId = texts[(i + 1) % texts.size()];
        }
        quillmark::writePoEntry(out, entry, false);
    }
    TempDir dir;
    writeFileText(dir / "long.po", out.str());
    const ProgramResult cat = runTool(dir.path(), "msgcat", {"long.po", "-o", "long.cat.po"});
    ASSERT_EQ(cat.exitStatus, 0) << cat.err;
    EXPECT_EQ(readFileText(dir / "long.cat.po"), out.str());
}

// Game strings v1 and v2: v2 changes string 1 a little, drops string 2 and adds string 3.
const std::vector<std::string> firstVersion = {"Hello", "Goodbye, my friend.", "Door", ""};
const std::vector<std::string> secondVersion = {"Hello", "Goodbye, my friends.", "", "Key"};

TEST(GettextTools, MsgmergeAgainstANewerExportKeepsWhatStillFits)
{
    REQUIRE_GETTEXT();
    TempDir old;
    prepareDirs(old.path(), GameDirBuilder().textBlock(firstVersion));
    ASSERT_EQ(runQuillmark(old.path(), {"-oP"}).err, "");
    const std::string translation = translated(readFileText(old / "out/GAMEPC.po"),
                                               {{"0x0000", "Hallo"}, {"0x0001", "Auf Wiedersehen, mein Freund."},
                                                {"0x0002", "T\xC3\xBCr"}});
    writeFileText(old / "out/GAMEPC.po", translation);

    TempDir fresh;
    prepareDirs(fresh.path(), GameDirBuilder().textBlock(secondVersion));
    ASSERT_EQ(runQuillmark(fresh.path(), {"-oP"}).err, "");
    const ProgramResult merge = runTool(fresh.path(), "msgmerge",
                                        {"-q", "--previous", (old / "out/GAMEPC.po").string(), "out/GAMEPC.po", "-o",
                                         "out/GAMEPC.po"});
    ASSERT_EQ(merge.exitStatus, 0) << merge.err;
    const std::string merged = readFileText(fresh / "out/GAMEPC.po");
    ASSERT_NE(merged.find("#, fuzzy\n#| msgctxt \"0x0001\"\n#| msgid \"Goodbye, my friend.\"\n"
                          "msgctxt \"0x0001\"\n"), std::string::npos);
    ASSERT_NE(merged.find("#~ msgctxt \"0x0002\"\n"), std::string::npos);

    const ProgramResult imported = runQuillmark(fresh.path(), {"-iP"});

    // String 0 keeps its translation, the changed string 1 is fuzzy and keeps the new game's
    // text, the dropped string 2 is obsolete and stays empty, the new string 3 is untranslated.
    EXPECT_EQ(imported.out, banner + "1 strings translated, 2 kept, 1 fuzzy (kept)\n");
    EXPECT_EQ(imported.err, "");
    EXPECT_EQ(readFileBytes(fresh / "game/GAMEPC"),
              GameDirBuilder().textBlock({"Hallo", "Goodbye, my friends.", "", "Key"}).gameFileBytes());
}

TEST(GettextTools, MsgattribFuzzyMarksDecideWhatIsImported)
{
    REQUIRE_GETTEXT();
    TempDir dir;
    const GameDirBuilder game = GameDirBuilder().textBlock(firstVersion).textResource(2, {"Key"});
    prepareDirs(dir.path(), game);
    ASSERT_EQ(runQuillmark(dir.path(), {"-oP"}).err, "");
    writeFileText(dir / "out/GAMEPC.po",
                  translated(readFileText(dir / "out/GAMEPC.po"), {{"0x0000", "Hallo"}, {"0x0002", "T\xC3\xBCr"}}));
    writeFileText(dir / "out/SIMON.po", translated(readFileText(dir / "out/SIMON.po"), {{"0x8000", "Schl\xC3\xBCssel"}}));
    for (const char* name : {"out/GAMEPC.po", "out/SIMON.po"}) {
        ASSERT_EQ(runTool(dir.path(), "msgattrib", {"--set-fuzzy", name, "-o", name}).exitStatus, 0);
    }
    const Snapshot before = gameFiles(dir.path());

    const ProgramResult allFuzzy = runQuillmark(dir.path(), {"-iP"});

    EXPECT_EQ(allFuzzy.out, banner + "0 strings translated, 2 kept, 3 fuzzy (kept)\n");
    Snapshot unchanged = before;
    unchanged["game/SIMON.GME"] = withTrueEndEntry(unchanged["game/SIMON.GME"], game.layout().resourceCount);
    EXPECT_EQ(gameFiles(dir.path()), unchanged);

    for (const char* name : {"out/GAMEPC.po", "out/SIMON.po"}) {
        ASSERT_EQ(runTool(dir.path(), "msgattrib", {"--clear-fuzzy", name, "-o", name}).exitStatus, 0);
    }
    const ProgramResult cleared = runQuillmark(dir.path(), {"-iP"});

    EXPECT_EQ(cleared.out, banner + "3 strings translated, 2 kept, 0 fuzzy (kept)\n");
    EXPECT_EQ(readFileBytes(dir / "game/GAMEPC"),
              GameDirBuilder().textBlock({"Hallo", "Goodbye, my friend.", "T\xFC" "r", ""}).gameFileBytes());
    EXPECT_EQ(readFileBytes(dir / "game/SIMON.GME"),
              GameDirBuilder().textBlock(firstVersion).textResource(2, {"Schl\xFCssel"}).archiveBytes());
}

} // namespace

} // namespace po_test
