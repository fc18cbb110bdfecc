#pragma once
// The extracted comments ("#.") that give a translator a string's context, one short line each,
// from what the scripts tell of it (textContext.h):
//
//   message: Sub_12, Sub_40 (TABLES03)          the routines, by the kind of line they make of it
//   shown after a number: 1-44, spoken by 03551-03594
//   voice: 00302, 03551-03594                   the samples that speak it
//   sample 00302 also speaks 0x0005, 0x8003     a recording shared with other strings, by key
//   at most 1023 characters (bytes in code page 1252)
//
// Long lists stop after a few names with "and N more". Neighbouring numbers of three or more
// are written as a range.

#include <string>
#include <vector>

#include "texttool/po/codePages.h"
#include "texttool/scripts/textContext.h"

namespace quillmark {

// The lines of a string whose context is known (context may be null: only the limit).
std::vector<std::string> contextComments(const TextContext* context, const CodePage& page);

// "voice: 00017, 00302, 03551-03594".
std::string voiceComment(const std::vector<std::uint16_t>& samples);

} // namespace quillmark
