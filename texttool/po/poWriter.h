#pragma once
// Writes PO entries in the form gettext's own tools write them, so that msgcat of a written
// file changes nothing: comments first (translator, extracted, references, flags, previous
// source texts), then msgctxt, msgid, msgid_plural and msgstr; entries separated by an empty
// line; "\n" line ends.
//
// A string that fits its keyword's line within 79 columns stays on it. A longer one, or one
// with a line break before its end, starts with an empty string and continues on lines of at
// most 79 columns, broken after a space and after each "\n".

#include <ostream>
#include <string_view>

#include "texttool/po/poEntry.h"

namespace quillmark {

inline constexpr std::size_t poPageWidth = 79;

// Writes entry; first says whether it is the file's first entry (no empty line before it).
void writePoEntry(std::ostream& out, const PoEntry& entry, bool first);

} // namespace quillmark
