#pragma once
// Export of every text of the game into two gettext PO files in the output directory, beside
// the plain text files: GAMEPC.po and SIMON.po (GSPTR30.po and SIMON2.po for the second game).
//
// Each file starts with a header entry (the game's name, the date, UTF-8, the generator and the
// game file's string count) and holds one entry per non-empty string of the game, in file
// order: msgctxt is the string id the scripts use ("0x0000" up for the game file's strings,
// "0x8000" up for those of the TEXT resources), msgid the game's current text, msgstr empty.
// Extracted comments ("#.") name the TEXT resource a string lives in and the voice samples that
// speak it. An empty string has no entry, since gettext reserves the empty msgid for the header.

#include "texttool/base/runSettings.h"
#include "texttool/po/poSettings.h"

namespace quillmark {

// Reads the game file and the archive (with the text export's checks and messages), runs the
// voice analysis (a script error only leaves the voice samples out, and is told on standard
// output), then writes both PO files. Throws std::runtime_error on file and data problems,
// "String %s of %s holds the character U+0004, which PO files cannot hold" (key, game file or
// archive name) before any file is written, since gettext refuses that character everywhere,
// and "Can't write to %s" (path) and "Write error in %s" (name) for the PO files.
void exportPoFiles(const RunSettings& settings, const PoSettings& po);

} // namespace quillmark
