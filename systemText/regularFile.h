#pragma once
// Opening a file for reading only once it is known to be a regular file. An ordinary open of a
// named pipe waits for a writer, for ever if none comes, and a device such as /dev/zero reads
// without end; so the file is first opened without waiting and looked at, and the stream is
// then opened on that same file, not on whatever the name may name by then.
// regularFilePosix.cpp opens with O_NONBLOCK and reopens the descriptor through
// /proc/self/fd; regularFileWindows.cpp asks GetFileType and the attributes of a handle.

#include <fstream>
#include <string>

namespace systemtext {

enum class OpenedKind {
    regular,    // the stream is open on the file
    directory,  // nothing is open
    nullDevice, // /dev/null: nothing is open
    other,      // a named pipe, another device, a socket: nothing is open
    failed,     // the system refused; lastSystemReason() tells why
};

OpenedKind openIfRegular(std::ifstream& stream, const std::string& path);

// What stands at path, following links, without opening it: a missing path is "regular" (an
// output may be created there), and failed means the system could not tell.
OpenedKind kindOfPath(const std::string& path);

} // namespace systemtext
