#include "texttool/base/durableReplace.h"

#include <windows.h>

#include <string>

#include "systemText/utf16.h"

namespace quillmark {

// Paths are UTF-8, as everywhere in the tool, and reach the system through the wide calls.

bool flushFileToDisk(const std::string& path)
{
    HANDLE file = CreateFileW(systemtext::wideFromUtf8(path).c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool flushed = FlushFileBuffers(file) != 0;
    return CloseHandle(file) != 0 && flushed;
}

bool keepFileAttributes(const std::string&, const std::string&)
{
    return true;
}

bool giveNewFileMode(const std::string&)
{
    return true;
}

bool renameOver(const std::string& from, const std::string& to)
{
    // MOVEFILE_WRITE_THROUGH returns only once the move is on disk.
    return MoveFileExW(systemtext::wideFromUtf8(from).c_str(), systemtext::wideFromUtf8(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool flushDirectoryOf(const std::string&)
{
    return true;
}

} // namespace quillmark
