#pragma once
// Import of the two PO files of the export (GAMEPC.po and SIMON.po, GSPTR30.po and SIMON2.po
// for the second game) into the game file and the archive.
//
// Entries are keyed by msgctxt, the string id, so their order and number do not matter. A
// translated entry replaces its string; an untranslated one (empty msgstr) and a fuzzy one keep
// the game's text, as msgfmt leaves fuzzy entries out; obsolete entries (#~) and the header are
// ignored. A string without an entry keeps its text.

#include "texttool/base/importMode.h"
#include "texttool/base/runSettings.h"
#include "texttool/po/poSettings.h"

namespace quillmark {

// Reads the game's strings and both PO files whole and checks every entry of both before
// anything is written; then rewrites the game file and the archive through the same temporary
// copies as the text import, and prints one line: "T strings translated, K kept, F fuzzy
// (kept)", where K counts the strings kept for any other reason (no entry, no translation).
// With ImportMode::checkOnly it writes nothing and prints "No problems found: " and that line
// and "; nothing was written".
//
// The code page is -c when given, else the one the headers' X-Code-Page names, else 1252.
//
// Errors: the game's files as the text export reads them, thrown at once. Every other problem
// of both files is gathered (see problemList.h): a file that cannot be opened or read, the PO
// reader's error (DetailedError "Bad PO file %s"); and, as a "Bad PO file %s" whose detail
// names the path, the line and the key: a header whose X-Code-Page is unknown or disagrees
// with -c or with the other file, a header whose Project-Id-Version names the other game, an
// entry without msgctxt, a key that names no non-empty string of this file, a key given twice,
// a plural entry, a translation with a line break or a zero byte, a character that has no game
// code (see poCharacters.h), and a translation longer than 1023 bytes in the game's code. The
// game is left as it was on every one of them.
void importPoFiles(const RunSettings& settings, const PoSettings& po, ImportMode mode);

} // namespace quillmark
