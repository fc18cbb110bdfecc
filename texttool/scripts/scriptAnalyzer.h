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
// Game file header as read here (32-bit big-endian): 4 bytes not used, version 0x80, item
// count, 4 bytes not used, text block size; the text block is skipped by its size.
// TABLES resource i (1 to tablesCount) starts at offset-table entry firstTablesResource + i - 1
// and must end exactly at the next entry; the resources are read back to back.

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "texttool/driver/gameProfile.h"
#include "texttool/gamedata/textIndex.h"
#include "texttool/scripts/opcodeTable.h"
#include "texttool/scripts/scriptInput.h"
#include "texttool/scripts/scriptListing.h"
#include "texttool/scripts/scriptOperands.h"
#include "texttool/scripts/voiceLists.h"

namespace quillmark {

class ScriptAnalyzer {
public:
    // Selects the game's opcode table and copies the profile; opens nothing yet.
    explicit ScriptAnalyzer(const GameProfile& profile);
    ~ScriptAnalyzer();
    ScriptAnalyzer(const ScriptAnalyzer&) = delete;
    ScriptAnalyzer& operator=(const ScriptAnalyzer&) = delete;

    // Runs the whole analysis once, reading the process-wide options and paths: with -s it
    // lists every routine into SCRIPTS.TXT while reading it, with -v and -V it writes WAV2TXT.TXT
    // and TXT2WAV.TXT after the last routine. Throws std::runtime_error on file and data
    // problems and std::logic_error on broken internal limits; whatever was written of
    // SCRIPTS.TXT before the error stays on disk, ending with a complete line.
    void run();

private:
    void reset();
    void readGameFile();
    void readTables();
    void readRoutineList(ScriptInput& input);
    void readLines(ScriptInput& input);
    // Reads one instruction and, in listing mode, writes its line; true for the line end 255.
    bool readInstruction(ScriptInput& input);
    // Reads the operands of opcode's layout, appending their printed forms to line_.
    void readInstr(ScriptInput& input, std::uint8_t opcode);
    void readOwnForm(ScriptInput& input, std::uint8_t opcode);
    void readTextOperand(const Operand& operand);
    // Reads one item of the item table; with -v or -V its text properties feed the voice lists.
    void readItem(ScriptInput& input);
    void readVoiceOperand(ScriptInput& input);
    void collectItemVoices(const TextProperty& property);
    void writeVoiceLists();
    std::string lookup(std::uint16_t stringId);

    const OpcodeTable& opcodes_;
    GameProfile profile_;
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

    std::ifstream gameIn_;
    std::ifstream archiveIn_;
    std::ofstream scriptsOut_;
    std::optional<ScriptListing> listing_;
    TextIndex textIndex_;

    // The text of the instruction being read; written only once the instruction is complete.
    std::string line_;
};

} // namespace quillmark
