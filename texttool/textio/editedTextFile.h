#pragma once
// A text file that a translator edited, read whole for the import: the lines the game needs,
// checked before anything is written, every problem gathered.

#include <optional>
#include <string>
#include <vector>

#include "texttool/base/charMaps.h"
#include "texttool/base/problemList.h"
#include "texttool/base/runSettings.h"

namespace quillmark {

// The lines of fileName in the output directory, one per string of current (the game's
// strings it replaces), as the file holds them (without their line ends); nothing when the
// file has a problem. Each problem goes into problems: "Can't open %s"; the lines a
// TextLineReader refuses (a line longer than 1023 characters is one problem and the next line
// is read; a file that ends too early ends the reading); a file whose lines all end in CR LF
// without -w; and a file saved as UTF-8, "%s is saved as UTF-8: save it as ANSI (Windows-1252)
// or in the code page of the game's letters" (name) with a detail naming the line: one that
// starts with the UTF-8 byte-order mark, or whose lines are all UTF-8 and one holds a
// character of several bytes where the game's current string, as the export writes it, holds
// none. Notepad saves UTF-8 unless told otherwise; 8-bit text of national letters is almost
// never valid UTF-8 by chance, and comparing with the game keeps a round trip of any game byte
// for byte.
std::optional<std::vector<std::string>> readEditedTextFile(const RunSettings& settings,
                                                           const char* fileName,
                                                           const std::vector<std::string>& current,
                                                           ProblemList& problems);

// "the game shows @ as î, $ as ö" for the characters of line that the language
// map turns into other ones on their way to the game and back, each once; empty when there is
// none.
std::string charactersShownDifferently(const std::string& line, const CharMaps& maps);

} // namespace quillmark
