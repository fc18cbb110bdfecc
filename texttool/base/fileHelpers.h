#pragma once
// File helpers over standard binary file streams. Paths are UTF-8 (any script on Windows too). Each
// reports its own failure as std::runtime_error with one fixed message; copyBytes and streamLength
// leave problems in the stream's state flags for the caller's checkRead or checkWrite.

#include <cstdint>
#include <fstream>
#include <ios>
#include <istream>
#include <ostream>
#include <string>

namespace quillmark {

// Opens path for binary reading, once it is known to be a regular file (or a link to one):
// a directory, a named pipe or a device is refused with "%s is not a regular file" and the
// path before anything waits on it; a pipe or a device has no length and no positions to seek
// to. Throws "Can't open %s" with the path, and the system's reason as the second line, when
// the system refuses the open.
void openForReading(std::ifstream& stream, const std::string& path);

// The name of openForReading where a game data file is read.
void openRegularFileForReading(std::ifstream& stream, const std::string& path);

// Creates or truncates path for binary writing. Throws "Can't write to %s" with the path and
// the system's reason.
void openForWriting(std::ofstream& stream, const std::string& path);

// Throws "Read error in %s" with name if the stream has any state flag set (failure, loss of
// integrity, or end of file reached; a last line without its line end counts as an error).
// When the system failed a read, the error is a SystemFailure with its reason.
void checkRead(const std::istream& stream, const char* name);

// Throws "Write error in %s" with name, as a SystemFailure with the system's reason (a full
// disk, a file-size limit), if the stream has any state flag set.
void checkWrite(const std::ostream& stream, const char* name);

// Flushes and closes a finished output file, then checkWrite with name: a failure to write the
// last buffered bytes is a write error like any other.
void closeAfterWriting(std::ofstream& stream, const char* name);

// Deletes the file. Throws "Cannot remove " followed by the path.
void removeFile(const std::string& path);

// Renames (moves) the file. Throws "Cannot rename " + from + " to " + to.
void renameFile(const std::string& from, const std::string& to);

// Length of the stream's file; the read position is left where it was. -1 when the stream is
// already in its failure state.
std::streamoff streamLength(std::istream& stream);

// streamLength, with a failed position query thrown as "Read error in %s" with name.
std::streamoff checkedStreamLength(std::istream& stream, const char* name);

// The read or write position; a failed query throws "Read error in %s" or "Write error in %s"
// with name, so a failure never becomes a length or an offset.
std::streamoff readPosition(std::istream& stream, const char* name);
std::streamoff writePosition(std::ostream& stream, const char* name);

// The read position while the stream is good, checked as readPosition; -1, as tellg gives,
// once a read has taken the stream out of its good state, which ends a reading loop.
std::streamoff goodReadPosition(std::istream& stream, const char* name);

// Moves the read position to offset from the start. A good stream fails to seek only when the
// system does (a file may be sought past its end), so such a failure marks the stream bad,
// and every later check reports it as the system's read error; a stream already failed stays
// as it is.
void seekReadPosition(std::istream& stream, std::streamoff offset);

// Copies count bytes from the current read position of in to out in pieces of at most 2048
// bytes, through one fixed buffer. A count of 0 or less copies nothing. If in ends before count
// bytes, out is put into its failure state as well, so the caller's checkWrite reports the
// incomplete copy. Returns the number of bytes copied.
std::int64_t copyBytes(std::int64_t count, std::ostream& out, std::istream& in);

} // namespace quillmark
