#pragma once
// The header entries the PO export writes: the template's (GAMEPC.pot), and a new
// translation's made from it as msginit makes one. The template's, in gettext's template form:
//
//   #, fuzzy                                  a template is never compiled
//   Project-Id-Version: Simon the Sorcerer    " 2" for the second game
//   POT-Creation-Date: 2027-01-04 16:00+0000  the export's time, UTC
//   PO-Revision-Date: (the same)
//   Last-Translator:, Language-Team:, Language:   empty, for the translator
//   MIME-Version: 1.0, Content-Type: text/plain; charset=UTF-8, Content-Transfer-Encoding: 8bit
//   X-Generator: Quillmark 0.2
//   X-Code-Page: 1252                         the page the msgids are written in
//   X-Game-File-Strings: 11                   strings of the game file's text block

#include <cstddef>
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

PoEntry templateHeader(const RunSettings& settings, const PoSettings& po,
                       std::size_t gameFileStrings, const std::string& date);

// A new translation's header, as msginit makes it from the template's: not fuzzy, the
// revision date the template's creation date, the language left empty.
PoEntry newTranslationHeader(const PoEntry& templateHeaderEntry);

} // namespace quillmark
