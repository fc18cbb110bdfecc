#pragma once
// Where gettext's tools may break a long PO string between two lines: the line breaking rules
// of Unicode (UAX #14), applied to the string as written, escapes included, so that a file
// this writer wraps stays byte for byte what msgcat writes.
//
// Only the classes that occur in the games' texts are told apart: letters and other symbols
// are AL; CJK ideographs, combining marks and the scripts' own classes are taken as AL too. An
// escape ("\t", "\"") starts with the backslash, which is PR, and ends with its letter.
//
//   SP space       OP ( [ { ¡ ¿ ‚ „        CL }             CP ) ]         QU " ' « » ‹ › ‘ ’ “ ”
//   EX ! ?         IS , . : ;              SY /             HY -           BA | soft hyphen ‐ – tab
//   B2 —           BB ´                    GL no-break space ‑          IN …
//   NU 0-9         PR $ + \ £ ¤ ¥ € ± №    PO % ¢ ° ‰

#include <cstdint>

namespace quillmark {

enum class BreakClass { AL, SP, OP, CL, CP, QU, EX, IS, SY, HY, BA, B2, BB, GL, IN, NU, PR, PO };

BreakClass breakClassOf(char32_t character);

// Whether a line may break before after, where before is the last character before it that is
// not a space and spaces says whether spaces stand between them.
bool breakAllowedBetween(BreakClass before, BreakClass after, bool spaces);

} // namespace quillmark
