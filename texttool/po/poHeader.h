#pragma once
// The header entries of the PO export: the template's (GAMEPC.pot), a new translation's made
// from it as msginit makes one, and the fields the export keeps up to date in a team's file.
//
// A header's msgstr is "Field: value\n" lines. The template's, in gettext's template form:
//
//   #, fuzzy                                  a template is never compiled
//   Project-Id-Version: Simon the Sorcerer    " 2" for the second game
//   POT-Creation-Date: 2027-01-04 16:00+0000  the export's time, UTC
//   PO-Revision-Date: (the same)
//   Last-Translator:, Language-Team:, Language:   empty, for the translator
//   MIME-Version: 1.0, Content-Type: text/plain; charset=UTF-8, Content-Transfer-Encoding: 8bit
//   X-Generator: Quillmark 0.2
//   X-Code-Page: 1252                         the -c page the msgids are written in
//   X-Game-File-Strings: 11                   strings of the game file's text block

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "texttool/base/runSettings.h"
#include "texttool/po/poEntry.h"
#include "texttool/po/poSettings.h"

namespace quillmark {

inline constexpr std::string_view creationDateField = "POT-Creation-Date";
inline constexpr std::string_view codePageField = "X-Code-Page";
inline constexpr std::string_view gameFileStringsField = "X-Game-File-Strings";

// The current time as the header fields write it: "2027-01-04 16:00+0000".
std::string currentPoDate();

PoEntry templateHeader(const RunSettings& settings, const PoSettings& po, std::size_t gameFileStrings,
                       const std::string& date);

// A new translation's header, as msginit makes it from the template's: not fuzzy, the
// revision date the template's creation date, the language left empty.
PoEntry newTranslationHeader(const PoEntry& templateHeaderEntry);

// The value of field in header, or none where the header has no such line.
std::optional<std::string> headerField(const PoEntry& header, std::string_view field);

// Sets field to value; a header without the field gets it after Project-Id-Version (or
// Report-Msgid-Bugs-To), or first, where msgmerge puts POT-Creation-Date.
void setHeaderField(PoEntry& header, std::string_view field, const std::string& value);

} // namespace quillmark
