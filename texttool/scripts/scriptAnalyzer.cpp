// Placeholder until the script reader exists.
#include "texttool/scripts/scriptAnalyzer.h"

namespace quillmark {
ScriptAnalyzer::ScriptAnalyzer(const GameProfile&) {}
ScriptAnalyzer::~ScriptAnalyzer() = default;
void ScriptAnalyzer::run() {}
} // namespace quillmark
