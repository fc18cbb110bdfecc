#pragma once
// The script analysis: walks every routine of the game file and of the archive's TABLES
// resources, writing SCRIPTS.TXT and the voice cross-reference lists as the options ask.

namespace quillmark {

struct GameProfile;

class ScriptAnalyzer {
public:
    explicit ScriptAnalyzer(const GameProfile& profile);
    ~ScriptAnalyzer();
    ScriptAnalyzer(const ScriptAnalyzer&) = delete;
    ScriptAnalyzer& operator=(const ScriptAnalyzer&) = delete;

    // Runs the whole analysis once. Throws std::runtime_error on file and data problems and
    // std::logic_error on broken internal limits; a partial SCRIPTS.TXT stays on disk.
    void run();
};

} // namespace quillmark
