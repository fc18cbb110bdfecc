#pragma once
// File helpers over standard binary file streams. The helpers that open, check, remove and
// rename report their own failures as std::runtime_error with one fixed message; the readers
// never throw and leave problems in the stream's state flags for the caller's checkRead.
//
// Numbers: the game file, the text index and the script byte code are big-endian; the
// archive's offset table is little-endian.
//
// Delimited reads (readCString, readTextLine) go into a 1024-byte buffer:
// - at most 1023 characters are stored; the buffer is always terminated;
// - 1023 characters stored and the next byte is not the delimiter: failure state, nothing more read;
// - end of file after at least one character: the characters stay, end-of-file flag set;
// - end of file before any character: empty buffer, failure state.

#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <ios>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace quillmark {

inline constexpr std::size_t stringBufferSize = 1024;
using StringBuffer = std::array<char, stringBufferSize>;

// Opens path for binary reading. Throws "Can't open %s" with the path.
void openForReading(std::ifstream& stream, const std::string& path);

// Creates or truncates path for binary writing. Throws "Can't write to %s" with the path.
void openForWriting(std::ofstream& stream, const std::string& path);

// Throws "Read error in %s" with name if the stream has any state flag set (failure, loss of
// integrity, or end of file reached; a last line without its line end counts as an error).
void checkRead(const std::istream& stream, const char* name);

// Throws "Write error in %s" with name if the stream has any state flag set.
void checkWrite(const std::ostream& stream, const char* name);

// Deletes the file. Throws "Cannot remove " followed by the path.
void removeFile(const std::string& path);

// Renames (moves) the file. Throws "Cannot rename " + from + " to " + to.
void renameFile(const std::string& from, const std::string& to);

// Length of the stream's file; the read position is left where it was. -1 when the stream is
// already in its failure state.
std::streamoff streamLength(std::istream& stream);

// Copies count bytes from the current read position of in to out in pieces of at most 2048
// bytes, through one fixed buffer. A count of 0 or less copies nothing. If in ends before count
// bytes, out is put into its failure state as well, so the caller's checkWrite reports the
// incomplete copy. Returns the number of bytes copied.
std::int64_t copyBytes(std::int64_t count, std::ostream& out, std::istream& in);

// Fixed-width readers. Bytes missing at the end of file count as 0 and leave the stream's
// flags set for the caller's checkRead.
std::uint32_t readBigEndian32(std::istream& in);
std::uint16_t readBigEndian16(std::istream& in);
std::uint32_t readLittleEndian32(std::istream& in);

void writeBigEndian32(std::ostream& out, std::uint32_t value);
void writeLittleEndian32(std::ostream& out, std::uint32_t value);

// Reads up to and including the next zero byte and stores the characters without it, by the
// delimited-read rules above. Returns the number of characters stored.
std::size_t readCString(std::istream& in, StringBuffer& buffer);

// Reads up to and including the next "\n" and stores the characters without it (a "\r" before
// it stays), by the delimited-read rules above. Returns the length of the stored text as a
// zero-terminated string: a zero byte inside a line ends the text there.
std::size_t readTextLine(std::istream& in, StringBuffer& buffer);

// Writes text followed by the configured line end ("\n", or "\r\n" with -w).
void writeTextLine(std::ostream& out, std::string_view text);

// Lends an input stream that another reader is positioned in to a short side trip (the string
// lookup). While it lives, the stream raises no exceptions, so failures show only in its
// flags for checkRead. On destruction the read position, the state flags and the exception
// mask are put back as they were; never throws.
class BorrowedStream {
public:
    explicit BorrowedStream(std::istream& stream);
    ~BorrowedStream();
    BorrowedStream(const BorrowedStream&) = delete;
    BorrowedStream& operator=(const BorrowedStream&) = delete;

private:
    std::istream& stream_;
    std::streampos position_;
    std::ios::iostate state_;
    std::ios::iostate exceptionMask_;
};

} // namespace quillmark
