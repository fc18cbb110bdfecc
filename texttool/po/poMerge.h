#pragma once
// The export's update of a PO file that a team already holds: the game's current strings (the
// template's entries) merged into the file's entries, as `msgmerge --previous FILE TEMPLATE`
// merges them wherever that fits a file keyed by msgctxt, the string id:
//
// | the game string of the entry's key                   | result                               |
// | equals its msgid (not yet imported) or is what its  | kept as it is: translation, flags,    |
// | msgstr imports as (imported)                         | the translator's comments, msgid      |
// | is another text, and the entry has a translation     | fuzzy, the new msgid, the old msgctxt |
// |                                                      | and msgid as #| lines (an entry that  |
// |                                                      | is fuzzy with #| lines keeps those)   |
// | is another text, and the entry has none              | the template's entry, with the        |
// |                                                      | translator's comments                 |
// | a key of the template without an entry               | the template's entry (an obsolete one |
// |                                                      | with the same msgid comes back)       |
// | none, or empty (an entry of no current string)       | obsolete (#~) when it has a           |
// |                                                      | translation, else dropped             |
//
// The extracted comments and references always come from the template. Entries stand in the
// template's order, then the obsolete ones in the file's order. The header is the file's, with
// POT-Creation-Date and X-Game-File-Strings from the template's; a file without a header gets
// a new translation's.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "texttool/po/poEntry.h"

namespace quillmark {

struct TemplateString {
    std::uint32_t id = 0;
    PoEntry entry;        // msgctxt the key, msgid the game's current text, msgstr empty
    std::string gameText; // the game's string in its own codes
};

// True when translation, imported, gives exactly gameText.
using ImportsAs = std::function<bool(const std::string& translation, const std::string& gameText)>;

struct PoMergeCounts {
    std::uint64_t kept = 0;
    std::uint64_t updated = 0;  // made fuzzy
    std::uint64_t added = 0;    // new, or untranslated with a new source
    std::uint64_t obsolete = 0; // made obsolete by this merge
};

struct PoMergeResult {
    PoEntry header;
    std::vector<PoEntry> entries;
    PoMergeCounts counts;
};

// old: the file's entries in file order, as the reader gives them. The entries of both are
// taken over.
PoMergeResult mergePoEntries(const PoEntry& templateHeader, std::vector<TemplateString> strings,
                             std::vector<PoEntry> old, const ImportsAs& importsAs);

} // namespace quillmark
