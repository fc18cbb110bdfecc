#pragma once
// The text of SCRIPTS.TXT, the readable listing of every routine. Each line ends with the
// configured line end. With the address column every line starts with 12 characters: "0x%.8x: "
// of an absolute offset in the file being read (game file or archive), or twelve blanks.
//
//   head         [address of the routine number] "Sub_%u {" ["\t// TABLES%.2u"]
//   instruction  [address of the opcode] 4 blanks, 4 more per open block, the instruction text
//   closing      [12 blanks] 4 blanks, 4 per block still open outside it, "}"
//   break        [address of the byte 255] 4 blanks, "-BREAK-"
//   end          [12 blanks] "}", then an empty line
//
// Lines are written whole, so a listing cut short by an error ends with a complete line.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace quillmark {

class ScriptListing {
public:
    // Writes to out, which must outlive the listing. Write failures are not reported.
    ScriptListing(std::ostream& out, bool addresses, std::string lineEnd);

    // tablesNumber is 0 for the game file's routines, else the TABLES resource's number.
    void writeRoutineHead(std::uint64_t offset, std::uint16_t routineId, std::int32_t tablesNumber);
    void writeRoutineEnd();
    // depth is the number of blocks open before this instruction.
    void writeInstructionLine(std::uint64_t offset, std::uint32_t depth, std::string_view text);
    // The closing line of a block; depth is the number of blocks that stay open around it.
    void writeClosingLine(std::uint32_t depth);
    void writeBreakLine(std::uint64_t offset);

private:
    void writeLinePrefix(const std::uint64_t* offset, std::uint32_t indentBlocks);
    void endLine();

    std::ostream& out_;
    bool addresses_;
    std::string lineEnd_;
    std::string line_;
};

} // namespace quillmark
