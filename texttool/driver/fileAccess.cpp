#include "texttool/driver/fileAccess.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "texttool/driver/messages.h"
#include "texttool/driver/options.h"

namespace quillmark {

namespace {

constexpr std::size_t copyPieceSize = 2048;

// istream::getline has exactly the rules of a delimited read into a 1024-byte buffer: it
// stores at most size - 1 characters, fails when that many are stored and the delimiter does
// not follow, sets only end-of-file when the file ends after some characters, fails when it
// ends before any, and always terminates the buffer.
void readDelimited(std::istream& in, StringBuffer& buffer, char delimiter)
{
    buffer[0] = '\0';
    in.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()), delimiter);
}

} // namespace

void openForReading(std::ifstream& stream, const std::string& path)
{
    stream.open(path, std::ios::in | std::ios::binary);
    if (!stream.is_open()) {
        throw std::runtime_error(formatMessage("Can't open %s", path.c_str()));
    }
}

void openForWriting(std::ofstream& stream, const std::string& path)
{
    stream.open(path, std::ios::out | std::ios::binary | std::ios::trunc);
    if (!stream.is_open()) {
        throw std::runtime_error(formatMessage("Can't write to %s", path.c_str()));
    }
}

void checkRead(const std::istream& stream, const char* name)
{
    if (stream.rdstate() != std::ios::goodbit) {
        throw std::runtime_error(formatMessage("Read error in %s", name));
    }
}

void checkWrite(const std::ostream& stream, const char* name)
{
    if (stream.rdstate() != std::ios::goodbit) {
        throw std::runtime_error(formatMessage("Write error in %s", name));
    }
}

void removeFile(const std::string& path)
{
    if (std::remove(path.c_str()) != 0) {
        throw std::runtime_error(formatMessage("Cannot remove %s", path.c_str()));
    }
}

void renameFile(const std::string& from, const std::string& to)
{
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        throw std::runtime_error(formatMessage("Cannot rename %s to %s", from.c_str(), to.c_str()));
    }
}

std::streamoff streamLength(std::istream& stream)
{
    std::streampos position = stream.tellg();
    if (position == std::streampos(-1)) {
        return -1;
    }
    stream.seekg(0, std::ios::end);
    std::streamoff length = stream.tellg();
    stream.seekg(position);
    return length;
}

std::int64_t copyBytes(std::int64_t count, std::ostream& out, std::istream& in)
{
    std::array<char, copyPieceSize> buffer;
    std::int64_t copied = 0;
    while (copied < count) {
        std::streamsize piece =
            static_cast<std::streamsize>(std::min<std::int64_t>(copyPieceSize, count - copied));
        in.read(buffer.data(), piece);
        std::streamsize got = in.gcount();
        out.write(buffer.data(), got);
        copied += got;
        if (got < piece) {
            // A short source would otherwise leave a copy that looks complete.
            out.setstate(std::ios::failbit);
            break;
        }
    }
    return copied;
}

std::uint32_t readBigEndian32(std::istream& in)
{
    unsigned char bytes[4] = {0, 0, 0, 0};
    in.read(reinterpret_cast<char*>(bytes), 4);
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

std::uint16_t readBigEndian16(std::istream& in)
{
    unsigned char bytes[2] = {0, 0};
    in.read(reinterpret_cast<char*>(bytes), 2);
    return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

std::uint32_t readLittleEndian32(std::istream& in)
{
    unsigned char bytes[4] = {0, 0, 0, 0};
    in.read(reinterpret_cast<char*>(bytes), 4);
    return (std::uint32_t{bytes[3]} << 24) | (std::uint32_t{bytes[2]} << 16) |
           (std::uint32_t{bytes[1]} << 8) | std::uint32_t{bytes[0]};
}

void writeBigEndian32(std::ostream& out, std::uint32_t value)
{
    const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    out.write(bytes, 4);
}

void writeLittleEndian32(std::ostream& out, std::uint32_t value)
{
    const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8),
                           static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
    out.write(bytes, 4);
}

std::size_t readCString(std::istream& in, StringBuffer& buffer)
{
    readDelimited(in, buffer, '\0');
    return std::strlen(buffer.data());
}

std::size_t readTextLine(std::istream& in, StringBuffer& buffer)
{
    readDelimited(in, buffer, '\n');
    return std::strlen(buffer.data());
}

void writeTextLine(std::ostream& out, std::string_view text)
{
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::string_view end = lineEnd();
    out.write(end.data(), static_cast<std::streamsize>(end.size()));
}

BorrowedStream::BorrowedStream(std::istream& stream)
    : stream_(stream), position_(-1), state_(stream.rdstate()), exceptionMask_(stream.exceptions())
{
    // Asking the buffer directly finds the position also when the stream's flags are set.
    if (std::streambuf* buffer = stream.rdbuf()) {
        position_ = buffer->pubseekoff(0, std::ios::cur, std::ios::in);
    }
    stream.exceptions(std::ios::goodbit);
}

BorrowedStream::~BorrowedStream()
{
    stream_.clear();
    if (std::streambuf* buffer = stream_.rdbuf(); buffer && position_ != std::streampos(-1)) {
        buffer->pubseekpos(position_, std::ios::in);
    }
    stream_.clear(state_);
    try {
        stream_.exceptions(exceptionMask_);
    } catch (...) {
        // Only possible when the stream already had a flag of its mask set on loan; the mask
        // is in place again and the flag stays for its owner to see.
    }
}

} // namespace quillmark
