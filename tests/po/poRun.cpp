/*
 * Makes PO text for tests to import and brings results into a form that can be compared. A PO file
 * is either built from plain entries or taken through editedPo, which reads it, lets a callback
 * change the entries and writes them again; translatedToRussian is such a callback. The remaining
 * helpers mask dates, pick the game's files out of a snapshot and set an archive's end entry. They
 * keep no state between calls.
 */
#include "tests/po/poRun.h"

#include <cstdlib>
#include <sstream>

#include "texttool/base/utf8.h"
#include "texttool/po/codePages.h"
#include "texttool/po/poHeader.h"
#include "texttool/po/poReader.h"
#include "texttool/po/poWriter.h"

namespace po_test {

std::string withoutDate(const std::string& text)
{
    std::string result = text;
    for (const std::string field : {"POT-Creation-Date: ", "PO-Revision-Date: "}) {
        const std::size_t at = result.find(field);
        if (at != std::string::npos) {
            // Looks for a backslash and the letter n, as the header spells its line ends, not for
            // a line feed. Both characters stay in the text.
            const std::size_t end = result.find("\\n", at);
            result.replace(at + field.size(), end - at - field.size(), "DATE");
        }
    }
    return result;
}

std::string gamePoName(builders::Game game)
{
    return game == builders::Game::first ? "GAMEPC.po" : "GSPTR30.po";
}

std::string resourcePoName(builders::Game game)
{
    return game == builders::Game::first ? "SIMON.po" : "SIMON2.po";
}

std::string poFileText(const std::vector<PoTestEntry>& entries)
{
    std::string text = "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
    for (const PoTestEntry& entry : entries) {
        text += "\n";
        if (!entry.flags.empty()) {
            text += "#, " + entry.flags + "\n";
        }
        // The strings go in as they are, so quotes, backslashes and line feeds must already be
        // written as PO escapes.
        text += "msgctxt \"" + entry.key + "\"\nmsgid \"" + entry.id + "\"\nmsgstr \"" +
                entry.translation + "\"\n";
    }
    return text;
}

testing_support::Snapshot gameFiles(const std::filesystem::path& root)
{
    testing_support::Snapshot all = testing_support::snapshot(root);
    testing_support::Snapshot game;
    for (const auto& [path, bytes] : all) {
        if (path.rfind("game", 0) == 0) {
            game[path] = bytes;
        }
    }
    return game;
}

testing_support::Bytes withTrueEndEntry(testing_support::Bytes archive, int resourceCount)
{
    const auto value = static_cast<std::uint32_t>(archive.size());
    // The end entry follows resourceCount entries of four bytes, low byte first. With 2 resources
    // and 300 bytes, bytes 8 to 11 become 2C 01 00 00.
    const std::size_t at = static_cast<std::size_t>(resourceCount) * 4;
    for (std::size_t i = 0; i < 4; ++i) {
        archive[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    return archive;
}

std::string utf8FromWindows1252(const std::string& text)
{
    std::string out;
    for (const char byte : text) {
        quillmark::appendUtf8(
            out, quillmark::defaultCodePage().toUnicode(static_cast<std::uint8_t>(byte)));
    }
    return out;
}

std::string editedPo(const std::string& text, const std::function<void(quillmark::PoEntry&)>& edit)
{
    std::vector<quillmark::PoEntry> entries =
        quillmark::readPoText(text, quillmark::PoSource{"edited.po", "edited.po"});
    std::ostringstream out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        edit(entries[i]);
        quillmark::writePoEntry(out, entries[i], i == 0);
    }
    return out.str();
}

std::string translatedToRussian(const std::string& text)
{
    // Obsolete entries stay as they are. A msgid of 1000 bytes still gets its prefix, 1003 in all;
    // one of 1001 becomes just RU.
    return editedPo(text, [](quillmark::PoEntry& entry) {
        if (entry.isHeader()) {
            quillmark::setHeaderField(entry, "Language", "ru");
        } else if (!entry.obsolete) {
            // A translation longer than 1023 bytes in the game does not fit.
            entry.translations = {entry.id.size() > 1000 ? std::string("RU") : "RU " + entry.id};
        }
    });
}

bool haveProgram(const std::string& program)
{
    const std::string command = "command -v " + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

} // namespace po_test
