#pragma once
// The fields of a PO file's header entry: its msgstr holds one "Name: value\n" line per field
// (Project-Id-Version, Content-Type, X-Code-Page, ...).

#include <optional>
#include <string>
#include <string_view>

#include "texttool/po/poEntry.h"

namespace quillmark {

// The value of the field name (compared exactly) with the blanks around it taken off, or
// nothing when the header has no such field.
std::optional<std::string> headerField(const PoEntry& header, std::string_view name);

// Sets the field name to value in place; a header without the field gets it after
// Project-Id-Version (or Report-Msgid-Bugs-To), or first, where msgmerge puts
// POT-Creation-Date.
void setHeaderField(PoEntry& header, std::string_view name, const std::string& value);

} // namespace quillmark
