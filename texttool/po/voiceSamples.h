#pragma once
// The voice samples that speak each text, for the translator's context in the PO files: the
// same pairings the voice lists (-v) are made of, from one run of the script analysis.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "texttool/base/runSettings.h"

namespace quillmark {

struct VoiceSamples {
    // String id -> the samples that speak it, ascending, each once; samples from 1 up to the
    // game's voiceCount - 1 only, as the sample-ordered list has them.
    std::map<std::uint32_t, std::vector<std::uint16_t>> byStringId;
    // The message of the file or data error that stopped the analysis; empty when it ran.
    std::string failure;
};

// Runs the script analysis for its voice pairings alone. A file or data error of the scripts
// does not stop the caller: it is kept in failure and no sample is known. Throws only
// std::logic_error (broken internal limits).
VoiceSamples collectVoiceSamples(const RunSettings& settings);

} // namespace quillmark
