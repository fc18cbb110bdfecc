#pragma once
// The page file "simon.txt" in the current directory: plain bytes (Windows code page 1251),
// no header. Pages follow each other, separated by a page mark: "#" and two bytes (CR LF)
// that are skipped unread. Every line is 44 bytes of text and two bytes of line end that are
// skipped unread; line ends are never searched for, so a short line shifts everything after
// it. A page's first line goes into row 39 of pageText, the next into row 38 and so on down
// to row 0 for the 40th; the reading stops there, as it does after the first
// maxPageFileBytes of the file. A file saved as UTF-8 is read in code page 1251
// (pageFileText.h).

#include "intro/scene/logic/introState.h"

namespace scene::logic {

inline constexpr const char* pageFileName = "simon.txt";

// Sets bytes 0 to 43 of every row of pageText to the blank.
void clearPageText(IntroState& state);

// Copies page `page` of "simon.txt" over pageText (blanked before). Without a file that can
// be read (none, or a directory) the page stays as it is and, unless missingReported is
// already set, one line on standard error says so and missingReported is set.
void loadTextPage(IntroState& state, int page, bool& missingReported);

// The same from the file at path, without any message; false when it cannot be read.
bool readTextPage(IntroState& state, int page, const char* path);

} // namespace scene::logic
