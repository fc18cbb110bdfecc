// The exported PO files in the hands of gettext's own tools, as translators' programs and
// platforms treat them: msgfmt checks them, msgcat rewrites them, msgmerge updates a translation
// against a newer export, msgattrib marks entries fuzzy and clears the marks. Each result
// imports as gettext's semantics say. Without gettext installed the tests are skipped, except
// in CI (CI set), where they fail.

#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "builders/gameDirBuilder.h"
#include "tests/po/poRun.h"
#include "tests/support/quillmarkRun.h"
#include "tests/support/testing.h"
#include "texttool/po/poEntry.h"
#include "texttool/po/poWriter.h"
#include "tools/samplegame/sampleGame.h"

namespace po_test {

namespace {

using builders::Game;
using builders::GameDirBuilder;
using namespace testing_support;

#define REQUIRE_GETTEXT()                                                                          \
    do {                                                                                           \
        if (!haveProgram("msgfmt") || !haveProgram("msgcat") || !haveProgram("msgmerge") ||        \
            !haveProgram("msgattrib")) {                                                           \
            if (std::getenv("CI") != nullptr) {                                                    \
                FAIL() << "gettext's tools are not installed (scripts/install-deps.sh)";           \
            }                                                                                      \
            GTEST_SKIP() << "gettext's tools are not installed";                                   \
        }                                                                                          \
    } while (false)

ProgramResult runTool(const std::filesystem::path& dir, const std::string& tool,
                      const std::vector<std::string>& args)
{
    return runProgram(
        "/usr/bin/env",
        [&] {
            std::vector<std::string> all = {tool};
            all.insert(all.end(), args.begin(), args.end());
            return all;
        }(),
        dir);
}

// The exported text with the msgstr of each keyed entry set to its translation.
std::string translated(std::string po, const std::map<std::string, std::string>& translations)
{
    for (const auto& [key, translation] : translations) {
        // The closing quote and line end are part of the search, so a key matches only a whole
        // context. A key that is not there fails the expectation, and the replace below then
        // throws std::out_of_range.
        const std::size_t entry = po.find("msgctxt \"" + key + "\"\n");
        EXPECT_NE(entry, std::string::npos) << key;
        const std::string empty = "msgstr \"\"\n";
        // Takes the first empty msgstr after the context line, so the entry must still be
        // untranslated; otherwise a later entry would be filled. The translation goes in as it is,
        // so quotes and backslashes must come already escaped for PO.
        const std::size_t msgstr = po.find(empty, entry);
        po.replace(msgstr, empty.size(), "msgstr \"" + translation + "\"\n");
    }
    return po;
}

// msgfmt's header check asks for a Language, which a template and a new translation leave to
// the translator: that is all it says of them. Once the translator has set it, the team's file
// passes in silence, also after the next export has merged the game into it.
TEST(GettextTools, MsgfmtChecksEveryExportWithoutAWordButTheLanguageLeftToSet)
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
    // In the C locale, so that msgfmt's words are its English ones whatever the test's locale.
    const auto check = [](const std::filesystem::path& dir, const std::string& path) {
        const ProgramResult checked =
            runTool(dir, "LC_ALL=C",
                    {"msgfmt", "--check-format", "--check-header", "-o", "/dev/null", path});
        EXPECT_EQ(checked.exitStatus, 0) << path;
        return checked.err;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        prepareDirs(dir.path(), samplegame::buildSampleGame(c.game));
        ASSERT_EQ(runQuillmark(dir.path(), c.args).err, "");
        for (const std::string& name : {gamePoName(c.game), resourcePoName(c.game)}) {
            const std::string po = "out/" + name;
            EXPECT_EQ(
                check(dir.path(), po + "t"),
                po + "t:3: warning: header field 'Language' still has the initial default value\n");
            EXPECT_EQ(
                check(dir.path(), po),
                po + ":2: warning: header field 'Language' still has the initial default value\n");
            std::string text = readFileText(dir / po);
            const std::string language = "\"Language: \\n\"";
            text.replace(text.find(language), language.size(), "\"Language: ru\\n\"");
            writeFileText(dir / po, text);
        }
        ASSERT_EQ(runQuillmark(dir.path(), c.args).err, "");
        for (const std::string& name : {gamePoName(c.game), resourcePoName(c.game)}) {
            EXPECT_EQ(check(dir.path(), "out/" + name), "");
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
        ASSERT_EQ(
            runQuillmark(dir.path(), {"-oP", "-l", "de", game == Game::second ? "-2" : "-"}).err,
            "");
        const std::string po = "out/" + gamePoName(game);
        const std::string key = "0x0000";
        writeFileText(dir / po, translated(readFileText(dir / po), {{key, "Zauberst\xC3\xA4"
                                                                          "bchen"}}));
        const ProgramResult cat = runTool(dir.path(), "msgcat", {po, "-o", po + ".cat"});
        ASSERT_EQ(cat.exitStatus, 0) << cat.err;
        EXPECT_EQ(readFileText(dir / (po + ".cat")), readFileText(dir / po));

        std::filesystem::rename(dir / (po + ".cat"), dir / po);
        const ProgramResult imported =
            runQuillmark(dir.path(), {"-iP", "-l", "de", game == Game::second ? "-2" : "-"});
        EXPECT_EQ(imported.err, "");
        const std::string gameFile =
            readFileText(dir / "game" / samplegame::buildSampleGame(game).layout().gameFileName);
        // With the German map the game stores a-umlaut as 0x23.
        EXPECT_NE(gameFile.find(std::string("Zauberst\x23"
                                            "bchen") +
                                '\0'),
                  std::string::npos);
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
            texts.push_back(std::string(before, 'a') + std::string(run, ' ') +
                            std::string(20, 'b') + " " + std::string(70, 'c') +
                            std::string(run, ' ') + "d");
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
// The empty strings hold their places: a key is the string's position, so "Key" has to stay at
// index 3 to be 0x0003 in both versions.
const std::vector<std::string> secondVersion = {"Hello", "Goodbye, my friends.", "", "Key"};

TEST(GettextTools, MsgmergeAgainstANewerExportKeepsWhatStillFits)
{
    REQUIRE_GETTEXT();
    TempDir old;
    prepareDirs(old.path(), GameDirBuilder().textBlock(firstVersion));
    ASSERT_EQ(runQuillmark(old.path(), {"-oP"}).err, "");
    const std::string translation = translated(readFileText(old / "out/GAMEPC.po"),
                                               {{"0x0000", "Hallo"},
                                                {"0x0001", "Auf Wiedersehen, mein Freund."},
                                                {"0x0002", "T\xC3\xBCr"}});
    writeFileText(old / "out/GAMEPC.po", translation);

    TempDir fresh;
    prepareDirs(fresh.path(), GameDirBuilder().textBlock(secondVersion));
    ASSERT_EQ(runQuillmark(fresh.path(), {"-oP"}).err, "");
    const ProgramResult merge = runTool(fresh.path(), "msgmerge",
                                        {"-q", "--previous", (old / "out/GAMEPC.po").string(),
                                         "out/GAMEPC.po", "-o", "out/GAMEPC.po"});
    ASSERT_EQ(merge.exitStatus, 0) << merge.err;
    const std::string merged = readFileText(fresh / "out/GAMEPC.po");
    ASSERT_NE(merged.find("#, fuzzy\n#| msgctxt \"0x0001\"\n#| msgid \"Goodbye, my friend.\"\n"
                          "msgctxt \"0x0001\"\n"),
              std::string::npos);
    ASSERT_NE(merged.find("#~ msgctxt \"0x0002\"\n"), std::string::npos);

    const ProgramResult imported = runQuillmark(fresh.path(), {"-iP"});

    // String 0 keeps its translation, the changed string 1 is fuzzy and keeps the new game's
    // text, the dropped string 2 is obsolete and stays empty, the new string 3 is untranslated.
    EXPECT_EQ(imported.out, banner + "1 strings translated, 2 kept, 1 fuzzy (kept)\n");
    EXPECT_EQ(imported.err, "");
    EXPECT_EQ(
        readFileBytes(fresh / "game/GAMEPC"),
        GameDirBuilder().textBlock({"Hallo", "Goodbye, my friends.", "", "Key"}).gameFileBytes());
}

// The team's file of the first version and the patched game: where a changed string is still
// most like its own old text and a new string like no old one, the export's update is
// msgmerge's, byte for byte: kept, fuzzy with #| lines, untranslated with a new source, gone
// (obsolete with the translator's comment and flag, or dropped when untranslated) and the
// team's obsolete entry at the end.
TEST(GettextTools, TheExportsUpdateIsMsgmergesWhereBothApply)
{
    REQUIRE_GETTEXT();
    const GameDirBuilder original =
        GameDirBuilder()
            .textBlock({"Hello", "Goodbye, my friend.", "Door", "Lamp", "Window"})
            .textResource(1, {"Key", "Sword"});
    const GameDirBuilder patched =
        GameDirBuilder()
            .textBlock({"Hello", "Goodbye, my friends.", "", "Lamp", "A bright thing"})
            .textResource(1, {"Key", "Swords"});
    TempDir dir;
    prepareDirs(dir.path(), original);
    ASSERT_EQ(runQuillmark(dir.path(), {"-oP"}).err, "");
    for (const char* name : {"out/GAMEPC.po", "out/SIMON.po"}) {
        std::string team =
            editedPo(translatedToRussian(readFileText(dir / name)), [](quillmark::PoEntry& entry) {
                if (entry.id == "Door") {
                    entry.translatorComments = {"Ivan: a house door"};
                    entry.flags = {"no-c-format"};
                }
                if (entry.id == "Lamp" || entry.id == "Window") {
                    entry.translations = {""};
                }
            });
        team += "\n#~ msgctxt \"0x0009\"\n#~ msgid \"Old\"\n#~ msgstr \"Staryi\"\n";
        writeFileText(dir / name, team);
        std::filesystem::copy_file(dir / name, dir / (std::string(name) + ".team"));
    }
    prepareDirs(dir.path(), patched);

    const ProgramResult exported = runQuillmark(dir.path(), {"-oP"});

    EXPECT_EQ(exported.out.substr(exported.out.find("GAMEPC.po")),
              "GAMEPC.po: 2 kept, 1 updated (fuzzy), 1 new, 1 obsolete\n"
              "SIMON.po: 1 kept, 1 updated (fuzzy), 0 new, 0 obsolete\n");
    for (const std::string name : {"out/GAMEPC", "out/SIMON"}) {
        const ProgramResult merge = runTool(
            dir.path(), "msgmerge",
            {"-q", "--previous", name + ".po.team", name + ".pot", "-o", name + ".msgmerge"});
        ASSERT_EQ(merge.exitStatus, 0) << merge.err;
        EXPECT_EQ(readFileText(dir / (name + ".po")), readFileText(dir / (name + ".msgmerge")))
            << name;
        // The updated file, fuzzy and obsolete entries included, and the template are in msgcat's
        // own form; the team's file passes msgfmt's checks.
        for (const std::string& file : {name + ".po", name + ".pot"}) {
            const ProgramResult cat = runTool(dir.path(), "msgcat", {file, "-o", file + ".cat"});
            ASSERT_EQ(cat.exitStatus, 0) << cat.err;
            EXPECT_EQ(readFileText(dir / (file + ".cat")), readFileText(dir / file)) << file;
        }
        const ProgramResult check =
            runTool(dir.path(), "msgfmt",
                    {"--check-format", "--check-header", "-o", "/dev/null", name + ".po"});
        EXPECT_EQ(check.err, "");
        EXPECT_EQ(check.exitStatus, 0);
    }
}

// Each of gettext's tools rewrites both PO files (a translated one, or the template) and the
// result imports as its entries say.
TEST(GettextTools, WhatGettextsToolsWriteImports)
{
    REQUIRE_GETTEXT();
    const GameDirBuilder game =
        GameDirBuilder().textBlock({"Hallo", "T\xFCr", ""}).textResource(1, {"Schl\xFCssel"});
    const GameDirBuilder translatedGame = GameDirBuilder()
                                              .textBlock({"Salut", "Porte \xE0 c\xF4t\xE9", ""})
                                              .textResource(1, {"Cl\xE9"});
    struct Case {
        std::string name;
        bool fromTemplate; // the tool reads GAMEPC.pot, else the translated GAMEPC.po
        std::vector<std::vector<std::string>> runs; // IN and OUT stand for the file names
        std::string imported;
        GameDirBuilder expected;
    };
    const std::vector<Case> cases = {
        {"msguniq",
         false,
         {{"msguniq", "IN", "-o", "OUT"}},
         "3 strings translated, 1 kept, 0 fuzzy (kept)\n",
         translatedGame},
        {"msgcatSorted",
         false,
         {{"msgcat", "--sort-output", "IN", "-o", "OUT"}},
         "3 strings translated, 1 kept, 0 fuzzy (kept)\n",
         translatedGame},
        {"msgconvThroughLatin1",
         false,
         {{"msgconv", "-t", "ISO-8859-1", "IN", "-o", "OUT.latin1"},
          {"msgconv", "-t", "UTF-8", "OUT.latin1", "-o", "OUT"}},
         "3 strings translated, 1 kept, 0 fuzzy (kept)\n",
         translatedGame},
        {"msginit",
         true,
         {{"msginit", "--no-translator", "-l", "ru", "-i", "IN", "-o", "OUT"}},
         "0 strings translated, 4 kept, 0 fuzzy (kept)\n",
         game},
        {"msgen",
         true,
         {{"msgen", "IN", "-o", "OUT"}},
         "3 strings translated, 1 kept, 0 fuzzy (kept)\n",
         game},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        prepareDirs(dir.path(), game);
        ASSERT_EQ(runQuillmark(dir.path(), {"-oP"}).err, "");
        writeFileText(
            dir / "out/GAMEPC.po",
            translated(readFileText(dir / "out/GAMEPC.po"),
                       {{"0x0000", "Salut"}, {"0x0001", "Porte \xC3\xA0 c\xC3\xB4t\xC3\xA9"}}));
        writeFileText(dir / "out/SIMON.po",
                      translated(readFileText(dir / "out/SIMON.po"), {{"0x8000", "Cl\xC3\xA9"}}));
        for (const std::string name : {"out/GAMEPC", "out/SIMON"}) {
            const std::string in = name + (c.fromTemplate ? ".pot" : ".po");
            const std::string out = name + ".po";
            for (std::vector<std::string> run : c.runs) {
                for (std::string& arg : run) {
                    arg = arg == "IN"           ? in
                          : arg == "OUT"        ? out + ".new"
                          : arg == "OUT.latin1" ? out + ".latin1"
                                                : arg;
                }
                const std::string tool = run.front();
                run.erase(run.begin());
                const ProgramResult result = runTool(dir.path(), tool, run);
                ASSERT_EQ(result.exitStatus, 0) << result.err;
            }
            std::filesystem::rename(dir / (out + ".new"), dir / out);
        }

        const ProgramResult imported = runQuillmark(dir.path(), {"-iP"});

        EXPECT_EQ(imported.err, "");
        EXPECT_EQ(imported.out, banner + c.imported);
        EXPECT_EQ(readFileBytes(dir / "game/GAMEPC"), c.expected.gameFileBytes());
        EXPECT_EQ(readFileBytes(dir / "game/SIMON.GME"), c.expected.archiveBytes());
    }
}

// Long strings of words, digits, punctuation, quotes, dashes, escapes and letters beyond ASCII,
// wrapped by the writer as msgcat wraps them: msgcat gives the file back byte for byte.
TEST(GettextTools, TheWritersLineBreaksAreMsgcats)
{
    REQUIRE_GETTEXT();
    const std::vector<std::string> pieces = {
        "a",
        "b",
        "Zauber",
        "stab",
        "e",
        "0",
        "17",
        " ",
        " ",
        " ",
        "  ",
        ",",
        ".",
        "...",
        "!",
        "?",
        "-",
        "/",
        "(",
        ")",
        "[",
        "]",
        "{",
        "}",
        "\"",
        "'",
        "\t",
        "%",
        "$",
        "+",
        "\\",
        ":",
        ";",
        "|",
        "#",
        "&",
        "*",
        "=",
        "\xC3\xA4",
        "\xC3\x9F",
        "\xE2\x82\xAC",
        "\xE2\x80\xA6",
        "\xC2\xAB",
        "\xC2\xBB",
        "\xE2\x80\x94",
        "\xE2\x80\x93",
        "\xE2\x80\x9E",
        "\xE2\x80\x9C",
        "\xD0\xB4",
        "\xD1\x8F",
        "\xC2\xB0",
        "\xE2\x84\x96",
        "\xC2\xA0",
        "\xC2\xBF",
        "\xC2\xA1",
        "\xC2\xAD",
    };
    std::mt19937 random(25);
    std::vector<quillmark::PoEntry> entries(1);
    entries[0].translations = {"Content-Type: text/plain; charset=UTF-8\n"};
    // The two strings whose breaks first told the writer and msgcat apart.
    std::vector<std::string> texts = {
        "first line\n" + std::string(90, 'g') + "  \n  " + std::string(10, 'h'),
        std::string(70, 'e') + " \xC3\xA4\xE2\x82\xAC" + std::string(8, '\t') + " \"quoted\" " +
            std::string(60, 'f'),
    };
    for (int n = 0; n < 2000; ++n) {
        std::string text;
        const std::size_t length = 40 + random() % 260;
        while (text.size() < length) {
            text += random() % 3 == 0 ? pieces[random() % pieces.size()] : pieces[random() % 4];
            if (random() % 40 == 0) {
                text += "\n";
            }
        }
        texts.push_back(text);
    }
    for (std::size_t n = 0; n < texts.size(); ++n) {
        quillmark::PoEntry entry;
        entry.context = "0x" + std::to_string(1000 + n);
        entry.id = texts[n];
        entry.translations = {n % 2 == 0 ? std::string() : texts[n]};
        entries.push_back(std::move(entry));
    }
    TempDir dir;
    std::ostringstream written;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        quillmark::writePoEntry(written, entries[i], i == 0);
    }
    writeFileText(dir / "wrapped.po", written.str());

    const ProgramResult cat = runTool(dir.path(), "msgcat", {"wrapped.po", "-o", "cat.po"});

    ASSERT_EQ(cat.exitStatus, 0) << cat.err;
    const std::string ours = written.str();
    const std::string theirs = readFileText(dir / "cat.po");
    if (ours != theirs) {
        std::size_t at = 0;
        while (at < ours.size() && at < theirs.size() && ours[at] == theirs[at]) {
            ++at;
        }
        const std::size_t from = ours.rfind("\n\n", at);
        ADD_FAILURE() << "first difference in the entry:\n"
                      << ours.substr(from, 400) << "\nmsgcat:\n"
                      << theirs.substr(from, 400);
    }
}

TEST(GettextTools, MsgattribFuzzyMarksDecideWhatIsImported)
{
    REQUIRE_GETTEXT();
    TempDir dir;
    const GameDirBuilder game = GameDirBuilder().textBlock(firstVersion).textResource(2, {"Key"});
    prepareDirs(dir.path(), game);
    ASSERT_EQ(runQuillmark(dir.path(), {"-oP"}).err, "");
    writeFileText(dir / "out/GAMEPC.po",
                  translated(readFileText(dir / "out/GAMEPC.po"),
                             {{"0x0000", "Hallo"}, {"0x0002", "T\xC3\xBCr"}}));
    writeFileText(dir / "out/SIMON.po",
                  translated(readFileText(dir / "out/SIMON.po"), {{"0x8000", "Schl\xC3\xBCssel"}}));
    for (const char* name : {"out/GAMEPC.po", "out/SIMON.po"}) {
        ASSERT_EQ(runTool(dir.path(), "msgattrib", {"--set-fuzzy", name, "-o", name}).exitStatus,
                  0);
    }
    const Snapshot before = gameFiles(dir.path());

    const ProgramResult allFuzzy = runQuillmark(dir.path(), {"-iP"});

    EXPECT_EQ(allFuzzy.out, banner + "0 strings translated, 2 kept, 3 fuzzy (kept)\n");
    Snapshot unchanged = before;
    unchanged["game/SIMON.GME"] =
        withTrueEndEntry(unchanged["game/SIMON.GME"], game.layout().resourceCount);
    EXPECT_EQ(gameFiles(dir.path()), unchanged);

    for (const char* name : {"out/GAMEPC.po", "out/SIMON.po"}) {
        ASSERT_EQ(runTool(dir.path(), "msgattrib", {"--clear-fuzzy", name, "-o", name}).exitStatus,
                  0);
    }
    const ProgramResult cleared = runQuillmark(dir.path(), {"-iP"});

    EXPECT_EQ(cleared.out, banner + "3 strings translated, 2 kept, 0 fuzzy (kept)\n");
    EXPECT_EQ(readFileBytes(dir / "game/GAMEPC"), GameDirBuilder()
                                                      .textBlock({"Hallo", "Goodbye, my friend.",
                                                                  "T\xFC"
                                                                  "r",
                                                                  ""})
                                                      .gameFileBytes());
    EXPECT_EQ(
        readFileBytes(dir / "game/SIMON.GME"),
        GameDirBuilder().textBlock(firstVersion).textResource(2, {"Schl\xFCssel"}).archiveBytes());
}

} // namespace

} // namespace po_test
