#pragma once
// PO files for the PO reader's fuzz target and for the differential test against gettext's own
// reader: every form gettext's tools write (headers, comments of every kind, flags, previous
// source texts, obsolete entries, plural forms, continued strings, every escape, CR LF line
// ends, a byte-order mark) and a few broken ones. Standard library only.

#include <vector>

#include "fuzz/seed.h"

namespace fuzzing {

std::vector<Seed> poSeeds();

} // namespace fuzzing
