#pragma once
// What the scripts tell a translator about each string, from one run of the script analysis:
// the walk that makes the listing and the voice lists, with its text uses and voice pairings
// kept.
//
// - Uses: which routines name the string, by the kind of line the instruction makes of it. The
//   opcode says the kind: message and msg show a message, setShortText, isShortText and
//   isCalled work on an item's name, setLongText sets an item's description, screenTextMsg
//   shows a line that a character speaks, comment shows nothing; an item's type 2 property
//   holds an item text. Routines are named as the listing heads them.
// - Samples: the voice samples that speak the string (1 to voiceCount - 1, as WAV2TXT.TXT has
//   them), and for each one the other strings the same recording speaks.
// - Numbers: where the string is a numbered-text source, the game shows it after a number that
//   a sample speaks (the first game's 1 to 44, samples 3551 to 3594).

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "texttool/base/runSettings.h"
#include "texttool/scripts/voiceLists.h"

namespace quillmark {

// In the order the comments name them.
enum class TextKind {
    message,
    spokenLine,
    itemName,
    itemDescription,
    itemText,
    scriptComment,
    other
};

TextKind textKindOf(std::uint8_t opcode);

// The listing's name of a routine: "Sub_12", or "Sub_12 (TABLES03)" for one of a TABLES
// resource.
std::string routineName(std::uint16_t routineId, std::int32_t tablesNumber);

struct TextRoutines {
    TextKind kind;
    // Names of the routines, each once, the game file's first, then by TABLES resource, each
    // group by routine number; empty for item texts, which stand in no routine.
    std::vector<std::string> routines;
};

struct SharedSample {
    std::uint16_t sample;
    std::vector<std::uint16_t> otherIds; // ascending
};

struct TextContext {
    std::vector<TextRoutines> uses;          // by kind, in TextKind order
    std::vector<std::uint16_t> samples;      // ascending, each once
    std::vector<SharedSample> sharedSamples; // the samples of samples that speak other strings too
    std::vector<NumberedVoice> numbered;     // ascending by number; empty unless a numbered source
};

struct TextContexts {
    std::unordered_map<std::uint32_t, TextContext> byStringId;
    // The message of the file or data error that stopped the analysis; empty when it ran.
    std::string failure;
};

// Runs the script analysis for its text uses and voice pairings. A file or data error of the
// scripts does not stop the caller: it is kept in failure and no context is known. Throws only
// std::logic_error (broken internal limits).
TextContexts analyseTextContexts(const RunSettings& settings);

} // namespace quillmark
