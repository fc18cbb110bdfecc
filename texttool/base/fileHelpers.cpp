/*
 * Opens, measures, seeks, copies and closes binary file streams, turning stream flags and refused
 * system calls into exceptions. A refused open, a read that sets badbit and a failed write throw
 * SystemFailure with the system's reason; the other failures throw a plain std::runtime_error.
 * That reason is kept outside the streams, so successful opens clear it and a check belongs
 * directly after the step it judges. A whole-file copy runs openForReading, openForWriting,
 * checkedStreamLength, copyBytes, checkWrite and closeAfterWriting, in that order.
 */
#include "texttool/base/fileHelpers.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "systemText/filePaths.h"
#include "systemText/regularFile.h"
#include "systemText/systemReason.h"
#include "texttool/base/detailedError.h"
#include "texttool/base/messages.h"

namespace quillmark {

namespace {

constexpr std::size_t copyPieceSize = 2048;

// message with the system's reason for the last failed call as its second line.
[[noreturn]] void throwSystemFailure(const char* message)
{
    // Reads the reason at the moment of throwing, so another system call between the failure and
    // this point could replace it.
    throw SystemFailure(message, systemtext::lastSystemReason());
}

} // namespace

void openForReading(std::ifstream& stream, const std::string& path)
{
    switch (systemtext::openIfRegular(stream, path)) {
    case systemtext::OpenedKind::regular:
        // Drops anything the open left behind, so a later checkRead cannot report a stale reason.
        systemtext::clearSystemReason();
        return;
    case systemtext::OpenedKind::failed:
        throwSystemFailure(formatMessage("Can't open %s", path.c_str()));
    case systemtext::OpenedKind::directory:
    case systemtext::OpenedKind::nullDevice:
    case systemtext::OpenedKind::other:
        break;
    }
    throw std::runtime_error(formatMessage("%s is not a regular file", path.c_str()));
}

void openRegularFileForReading(std::ifstream& stream, const std::string& path)
{
    openForReading(stream, path);
}

void openForWriting(std::ofstream& stream, const std::string& path)
{
    // Truncation happens at the open itself, so the old contents are gone even if no write
    // follows.
    stream.open(systemtext::nativePath(path), std::ios::out | std::ios::binary | std::ios::trunc);
    if (!stream.is_open()) {
        throwSystemFailure(formatMessage("Can't write to %s", path.c_str()));
    }
    systemtext::clearSystemReason();
}

void checkRead(const std::istream& stream, const char* name)
{
    // The stream sets badbit only when the system failed a read; the other flags mean that the
    // file ended too soon, which is the file's fault.
    if (stream.bad()) {
        throwSystemFailure(formatMessage("Read error in %s", name));
    }
    if (stream.rdstate() != std::ios::goodbit) {
        throw std::runtime_error(formatMessage("Read error in %s", name));
    }
}

void checkWrite(const std::ostream& stream, const char* name)
{
    if (stream.rdstate() != std::ios::goodbit) {
        throwSystemFailure(formatMessage("Write error in %s", name));
    }
}

void closeAfterWriting(std::ofstream& stream, const char* name)
{
    // A stream that has already failed keeps its recorded reason, because the final checkWrite
    // will report that earlier failure.
    if (stream.good()) {
        // A failure from here on is the flush's or the close's, with a reason of its own.
        systemtext::clearSystemReason();
    }
    stream.flush();
    // close sets the failure state when the last bytes cannot be written.
    stream.close();
    // Neither flush nor close clears earlier flags, so this one check covers every write since the
    // open.
    checkWrite(stream, name);
}

void removeFile(const std::string& path)
{
    if (!systemtext::removeFile(path)) {
        throw std::runtime_error(formatMessage("Cannot remove %s", path.c_str()));
    }
}

void renameFile(const std::string& from, const std::string& to)
{
    if (!systemtext::renameFile(from, to)) {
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

std::streamoff checkedStreamLength(std::istream& stream, const char* name)
{
    const std::streamoff length = streamLength(stream);
    if (length < 0) {
        throw std::runtime_error(formatMessage("Read error in %s", name));
    }
    // Catches a failed seek back to the old position, which leaves a valid length but a set flag.
    checkRead(stream, name);
    return length;
}

std::streamoff readPosition(std::istream& stream, const char* name)
{
    const std::streamoff position = stream.tellg();
    if (position < 0) {
        throw std::runtime_error(formatMessage("Read error in %s", name));
    }
    return position;
}

std::streamoff writePosition(std::ostream& stream, const char* name)
{
    const std::streamoff position = stream.tellp();
    if (position < 0) {
        throw std::runtime_error(formatMessage("Write error in %s", name));
    }
    return position;
}

std::streamoff goodReadPosition(std::istream& stream, const char* name)
{
    // At end of file tellg would return -1 and readPosition would throw, so the flags are tested
    // first.
    return stream.good() ? readPosition(stream, name) : -1;
}

void seekReadPosition(std::istream& stream, std::streamoff offset)
{
    const bool wasFailed = stream.fail();
    stream.seekg(offset, std::ios::beg);
    if (!wasFailed && stream.fail()) {
        // seekg sets only failbit, which checkRead would blame on the file; badbit selects its
        // SystemFailure branch.
        stream.setstate(std::ios::badbit);
    }
}

std::int64_t copyBytes(std::int64_t count, std::ostream& out, std::istream& in)
{
    std::array<char, copyPieceSize> buffer;
    std::int64_t copied = 0;
    while (copied < count) {
        // A count of 5000 gives pieces of 2048, 2048 and 904. The last read asks for no byte
        // beyond count, so a source of exactly that length stays good.
        std::streamsize piece =
            static_cast<std::streamsize>(std::min<std::int64_t>(copyPieceSize, count - copied));
        in.read(buffer.data(), piece);
        std::streamsize got = in.gcount();
        out.write(buffer.data(), got);
        // Counts bytes read, whether or not out accepted them; only out's flags tell of a failed
        // write.
        copied += got;
        if (got < piece) {
            // A short source would otherwise leave a copy that looks complete.
            out.setstate(std::ios::failbit);
            break;
        }
    }
    return copied;
}

} // namespace quillmark
