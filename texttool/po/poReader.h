#pragma once
// Reads a gettext PO file, in every form gettext's own tools write: comments of every kind in
// any order, previous source texts (#|), obsolete entries (#~), strings continued over several
// lines, every escape, CR LF line ends and a UTF-8 byte-order mark. The file must be UTF-8
// (a header that names another charset is refused).
//
// The syntax is gettext's: keywords and strings are tokens separated by any white space, so a
// string may follow its keyword on the next line; a "#" outside a string starts a comment that
// runs to the end of its line, and a line that ends in a backslash goes on on the next one.
// Where gettext's reader has rules of its own, this one keeps them: a "\0" ends its piece of a
// string, the byte 0x04 is refused in every string, a later "#," line replaces the flags of an
// earlier one, and "#|" lines stand right before the entry's msgctxt or msgid. Limits: a file
// holds at most 64 MiB.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "texttool/po/poEntry.h"
#include "texttool/po/poSource.h"

namespace quillmark {

inline constexpr std::size_t maxPoFileSize = 64u << 20;

// The entries of text in file order, obsolete ones included. Throws a DetailedError
// "Bad PO file %s" (name) whose detail is "path, line N: " and the fault: a syntax error, an
// unknown escape, a CR that does not end a line as the first half of CR LF, bytes that are not
// UTF-8, an entry that mixes obsolete and current lines,
// plural forms out of order, two entries (obsolete or not) with the same msgctxt and msgid, or a
// header that names a charset other than UTF-8.
std::vector<PoEntry> readPoText(std::string_view text, const PoSource& source);

// Reads the file at source.path whole and parses it. Throws "Can't open %s" (path) when it
// cannot be opened, "Read error in %s" (name) when it cannot be read or is larger than
// maxPoFileSize, and the errors of readPoText.
std::vector<PoEntry> readPoFile(const PoSource& source);

} // namespace quillmark
