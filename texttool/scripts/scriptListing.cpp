/*
 * Builds each listing line in the reused buffer line_ and hands it to the stream in one write from
 * endLine. Instruction, closing and break lines share writeLinePrefix, while the head and end of a
 * routine start without indentation and set their own address column. Block depth is not tracked
 * here; the caller passes it in.
 */
#include "texttool/scripts/scriptListing.h"

#include <cstdio>
#include <utility>

namespace quillmark {

namespace {

// Must be as wide as a printed address: 2 for "0x", 8 digits and 2 for ": ".
constexpr std::string_view addressBlanks = "            ";
constexpr std::size_t indentWidth = 4;

} // namespace

ScriptListing::ScriptListing(std::ostream& out, bool addresses, std::string lineEnd)
    : out_(out), addresses_(addresses), lineEnd_(std::move(lineEnd))
{
}

// The address column (an address, or blanks when offset is null), four blanks, then four blanks
// per block.
void ScriptListing::writeLinePrefix(const std::uint64_t* offset, std::uint32_t indentBlocks)
{
    line_.clear();
    if (addresses_) {
        if (offset != nullptr) {
            char address[24];
            // The mask keeps the address at eight digits, so the columns stay aligned even for
            // offsets beyond 32 bits.
            std::snprintf(address, sizeof address,
                          "0x%.8x: ", static_cast<unsigned>(*offset & 0xFFFFFFFFu));
            line_ += address;
        } else {
            line_ += addressBlanks;
        }
    }
    // Depth 0 gives 4 blanks and depth 2 gives 12.
    line_.append(indentWidth * (std::size_t{indentBlocks} + 1), ' ');
}

void ScriptListing::endLine()
{
    line_ += lineEnd_;
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

// Routine 7 of TABLES resource 3 gives "Sub_7 {", a tab and "// TABLES03".
void ScriptListing::writeRoutineHead(std::uint64_t offset, std::uint16_t routineId,
                                     std::int32_t tablesNumber)
{
    line_.clear();
    char text[48];
    if (addresses_) {
        std::snprintf(text, sizeof text, "0x%.8x: ", static_cast<unsigned>(offset & 0xFFFFFFFFu));
        line_ += text;
    }
    std::snprintf(text, sizeof text, "Sub_%u {", unsigned{routineId});
    line_ += text;
    if (tablesNumber != 0) {
        std::snprintf(text, sizeof text, "\t// TABLES%.2u", static_cast<unsigned>(tablesNumber));
        line_ += text;
    }
    endLine();
}

void ScriptListing::writeRoutineEnd()
{
    line_.clear();
    if (addresses_) {
        line_ += addressBlanks;
    }
    line_ += '}';
    endLine();
    // The separating line is really empty, without even the address blanks.
    line_.clear();
    endLine();
}

void ScriptListing::writeInstructionLine(std::uint64_t offset, std::uint32_t depth,
                                         std::string_view text)
{
    writeLinePrefix(&offset, depth);
    line_ += text;
    endLine();
}

void ScriptListing::writeClosingLine(std::uint32_t depth)
{
    writeLinePrefix(nullptr, depth);
    line_ += '}';
    endLine();
}

void ScriptListing::writeBreakLine(std::uint64_t offset)
{
    // Indentation 0 fits because readInstruction has closed every open block before it.
    writeLinePrefix(&offset, 0);
    line_ += "-BREAK-";
    endLine();
}

} // namespace quillmark
