#pragma once
// The script analysis: walks every routine of the game file and of the archive's TABLES
// resources, writing SCRIPTS.TXT and the voice cross-reference lists as the options ask.
//
// Routine list, the same in the game file (after the item table) and in each TABLES resource;
// all numbers are 16-bit big-endian:
//
// | element | content                                                                  |
// | list    | repeated: a 0 marker, then a routine; a non-zero value ends the list     |
// | routine | the routine number, then repeated: a 0 marker, then a line; a non-zero   |
// |         | value ends the routine                                                   |
// | line    | in routine 0 only, 6 bytes not interpreted; then instructions up to the  |
// |         | byte 255                                                                 |
//
// The game file's header is read through gameFile.h (the item count and the text size are used;
// the text block is skipped by its size) and the TABLES offsets through resourceArchive.h.
// TABLES resource i (1 to tablesCount) must end exactly where the next one starts; the
// resources are read back to back.

#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "texttool/base/outputFile.h"
#include "texttool/base/runSettings.h"
#include "texttool/gamedata/textIndex.h"
#include "texttool/scripts/opcodeTable.h"
#include "texttool/scripts/scriptInput.h"
#include "texttool/scripts/scriptListing.h"
#include "texttool/scripts/scriptOperands.h"
#include "texttool/scripts/textUses.h"
#include "texttool/scripts/voiceLists.h"

namespace quillmark {

inline constexpr const char* scriptsFileName = "SCRIPTS.TXT";
inline constexpr const char* wav2TxtFileName = "WAV2TXT.TXT";
inline constexpr const char* txt2WavFileName = "TXT2WAV.TXT";

// What one analysis run writes.
struct AnalysisTasks {
    bool listing = false;   // SCRIPTS.TXT
    bool addresses = false; // the listing's address column
    bool wav2Txt = false;   // WAV2TXT.TXT
    bool txt2Wav = false;   // TXT2WAV.TXT
    bool pairings = false;  // keeps the voice pairings for voiceRecords(), without their texts
                            // unless a list is written too
    bool textUses = false;  // keeps every text operand and item text for textUses()

    bool any() const { return listing || wav2Txt || txt2Wav; }
    // The names of the files it writes, in the output directory.
    std::vector<std::string> outputFileNames() const;
};

class ScriptAnalyzer {
public:
    // Selects the game's opcode table and copies the settings; opens nothing yet.
    ScriptAnalyzer(const RunSettings& settings, const AnalysisTasks& tasks);
    ~ScriptAnalyzer();
    ScriptAnalyzer(const ScriptAnalyzer&) = delete;
    ScriptAnalyzer& operator=(const ScriptAnalyzer&) = delete;

    // Runs the whole analysis once: with the listing it lists every routine into SCRIPTS.TXT
    // while reading it, with the voice lists it writes WAV2TXT.TXT and TXT2WAV.TXT after the
    // last routine, all in the output directory. Throws std::runtime_error on file and data
    // problems, "Write error in %s" with the bare name of an output file that could not be
    // written completely, and std::logic_error on broken internal limits; whatever was written
    // of SCRIPTS.TXT before the error stays on disk, ending with a complete line.
    void run();

    // After run, with any voice list or pairings asked for: every pairing of a voice sample
    // with a string id, the game's numbered records included, in the order the last list
    // written left them. With the pairings alone the records' texts are empty.
    const std::vector<VoiceRecord>& voiceRecords() const { return voiceRecords_; }

    // After run, with the voice pairings: the string ids the numbered records were made from.
    const NumberedTextIds& numberedTextIds() const { return numberedTextIds_; }

    // After run, with the text uses: every text operand that carried a string id and every item
    // text, in reading order.
    const std::vector<TextUse>& textUses() const { return textUses_; }

private:
    // The body of run.
    void analyse();
    void reset();
    void readGameFile();
    void readTables();
    void readRoutineList(ScriptInput& input);
    void readLines(ScriptInput& input);
    // Reads one instruction and, in listing mode, writes its line; true for the line end 255.
    bool readInstruction(ScriptInput& input);
    // Reads the operands of opcode's layout, appending their printed forms to line_.
    void readOperands(ScriptInput& input, std::uint8_t opcode);
    void readOwnForm(ScriptInput& input, std::uint8_t opcode);
    void readTextOperand(const Operand& operand, std::uint8_t opcode);
    // Reads one item of the item table; with -v or -V its text properties feed the voice lists.
    void readItem(ScriptInput& input);
    void readVoiceOperand(ScriptInput& input);
    void collectItemVoices(const TextProperty& property);
    void collectItemText(const TextProperty& property);
    void writeVoiceLists();
    void
    writeVoiceList(const char* fileName,
                   const std::function<void(std::ostream&, std::vector<VoiceRecord>&)>& writeLines);
    std::string lookup(std::uint16_t stringId);
    // The text of a voice record: looked up only when a list is written.
    std::string voiceText(std::uint16_t stringId);
    // The game's profile, read through the settings: they are its one source here.
    const GameProfile& profile() const { return *settings_.profile; }

    const OpcodeTable& opcodes_;
    RunSettings settings_;
    AnalysisTasks tasks_;
    bool listingMode_ = false;
    bool collectingVoices_ = false;

    std::uint32_t depth_ = 0;
    std::int32_t tablesNumber_ = 0;
    std::uint16_t routineId_ = 0;
    std::uint16_t textId_ = 0xFFFF;
    std::uint16_t lastVoice_ = 0;
    std::uint32_t repeatCount_ = 0;
    NumberedTextIds numberedTextIds_ = noNumberedTextIds;
    std::vector<VoiceRecord> voiceRecords_;
    std::vector<TextUse> textUses_;

    std::ifstream gameIn_;
    std::ifstream archiveIn_;
    std::optional<OutputFile> scriptsOut_;
    std::optional<ScriptListing> listing_;
    TextIndex textIndex_;

    // The text of the instruction being read; written only once the instruction is complete.
    std::string line_;
};

} // namespace quillmark
