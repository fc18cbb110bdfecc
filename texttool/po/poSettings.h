#pragma once
// What the PO export and import take beyond the settings of every run.

#include <string>

#include "texttool/po/codePages.h"

namespace quillmark {

struct PoSettings {
    const CodePage* page = &defaultCodePage(); // -c
    bool pageGiven = false;                    // -c was given: the PO files' headers must agree
    std::string generator;                     // "Quillmark <version>", for the header
    std::string language = "en";               // -l, for messages (the header's Language is the
                                               // translation's, left to the translator)
};

} // namespace quillmark
