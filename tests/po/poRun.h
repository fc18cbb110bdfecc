#pragma once
// Helpers of the PO end-to-end tests: the PO files of an export with their date line made
// fixed, PO files written by hand, and the game's files in a snapshot.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "builders/gameDirBuilder.h"
#include "tests/support/quillmarkRun.h"
#include "texttool/po/poEntry.h"

namespace po_test {

// text with the values of its "POT-Creation-Date: " and "PO-Revision-Date: " header lines
// replaced by "DATE".
std::string withoutDate(const std::string& text);

// The PO file names of game: game file's, then archive's.
std::string gamePoName(builders::Game game);
std::string resourcePoName(builders::Game game);

// A header entry and, for each (key, msgid, msgstr), one entry.
struct PoTestEntry {
    std::string key;
    std::string id;
    std::string translation;
    std::string flags; // e.g. "fuzzy", or ""
};
std::string poFileText(const std::vector<PoTestEntry>& entries);

// The game directory's files of root (game/...), for checking that a failed import changed
// nothing.
testing_support::Snapshot gameFiles(const std::filesystem::path& root);

// The archive's bytes with its end entry set to the archive's length, as every import writes it.
testing_support::Bytes withTrueEndEntry(testing_support::Bytes archive, int resourceCount);

// The Windows 1252 text as UTF-8.
std::string utf8FromWindows1252(const std::string& text);

// The PO file text read, each entry (the header included) passed to edit, and written back as
// Quillmark writes PO files.
std::string editedPo(const std::string& text, const std::function<void(quillmark::PoEntry&)>& edit);

// A translator's work on an exported file: the header's Language set to ru, and every entry
// translated as "RU " and its msgid (as "RU" where that would not fit).
std::string translatedToRussian(const std::string& text);

// True when program is found in PATH.
bool haveProgram(const std::string& program);

} // namespace po_test
