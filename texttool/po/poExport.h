#pragma once
// Export of every text of the game into gettext files in the output directory: the templates
// GAMEPC.pot and SIMON.pot and the translations GAMEPC.po and SIMON.po (GSPTR30 and SIMON2 for
// the second game).
//
// A template holds one entry per non-empty string of the game, in file order: msgctxt is the
// string id the scripts use ("0x0000" up for the game file's strings, "0x8000" up for those of
// the TEXT resources), msgid the game's current text, msgstr empty; a reference ("#:
// GAMEPC:0x0004", "#: SIMON.GME:0x8000") names the data file and the key, and the extracted
// comments ("#.") the TEXT resource and the context from the scripts (poContext.h). An empty
// string has no entry, since gettext reserves the empty msgid for the header. Templates are
// written anew by every export (header: poTemplateHeader.h).
//
// A translation that is not there yet is the template with a new translation's header; one that
// is there, the team's, is updated: the template merged into it (poMerge.h).

#include "texttool/base/runSettings.h"
#include "texttool/po/poSettings.h"

namespace quillmark {

// Reads the game file and the archive (with the text export's checks and messages) and the
// team's PO files where they exist, runs the script analysis (a script error only leaves the
// context out, and is told on standard output), then writes the two templates and the two
// translations and prints one line per translation: "GAMEPC.po: K kept, U updated (fuzzy),
// N new, O obsolete".
//
// The code page is -c when given, else the one the team's files name (X-Code-Page), else
// Windows 1252. Before any file is written it throws std::runtime_error on file and data
// problems; "String %s of %s holds the character U+0004, which PO files cannot hold" (key, game
// file or archive name), since gettext refuses that character everywhere; the PO reader's
// errors for a team's file; and a DetailedError "Bad PO file %s" whose detail names the path
// and the header's line for a team's file whose X-Code-Page is unknown or another than -c or
// than the other file's, or whose Project-Id-Version names the other game. Then "Can't write
// to %s" (path) and "Write error in %s" (name) for the files it writes.
void exportPoFiles(const RunSettings& settings, const PoSettings& po);

} // namespace quillmark
