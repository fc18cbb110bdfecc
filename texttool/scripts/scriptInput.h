#pragma once
// Sequential reader of script byte code over one of the analyzer's input streams: the game file
// or the resource archive's TABLES resources. Routines hold big-endian numbers only.
//
// The reader keeps the absolute file offset itself, so the listing's address column costs no
// seek. The string lookup may move the same stream in between reads as long as it puts the
// position back, which it does.

#include <cstdint>
#include <istream>
#include <string>

namespace quillmark {

class ScriptInput {
public:
    // Reads from stream, which must stay open while the reader is used; fileName is the bare
    // name used in "Read error in %s". The reader starts at offset 0 of the stream.
    ScriptInput(std::istream& stream, std::string fileName);

    // Every read below throws std::runtime_error "Read error in <fileName>" when the stream
    // holds fewer bytes than asked for or is already in a failed state. The numbers are
    // decoded by the functions of byteOrder.h.
    std::uint8_t readByte();
    std::uint16_t readBigEndian16();
    std::uint32_t readBigEndian32();
    // Reads count bytes and throws them away.
    void drop(std::uint32_t count);

    // Moves to an absolute offset or count bytes forward. A position past the end of the file is
    // accepted; the next read then fails.
    void seek(std::uint64_t offset);
    void skip(std::uint64_t count) { seek(offset_ + count); }

    // Offset of the next byte to be read.
    std::uint64_t offset() const { return offset_; }
    const std::string& fileName() const { return fileName_; }
    std::istream& stream() { return stream_; }

    // Throws the read error unless the stream is in a good state.
    void checkGood();

private:
    [[noreturn]] void fail();
    // The stream's buffer throws when the system fails a read; that is this file's read error,
    // with the system's reason.
    [[noreturn]] void failInTheSystem();
    void readExactly(char* bytes, std::uint32_t count);

    std::istream& stream_;
    std::string fileName_;
    std::uint64_t offset_ = 0;
};

} // namespace quillmark
