#include "texttool/base/durableReplace.h"

#include <windows.h>

#include <vector>

namespace quillmark {

namespace {

// Narrow paths mean the ANSI code page on Windows, as for the file streams that wrote the copy.
std::vector<wchar_t> widePath(const std::string& path)
{
    const int length = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
    std::vector<wchar_t> wide(length > 0 ? static_cast<std::size_t>(length) : 1, L'\0');
    if (length > 0) {
        MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), length);
    }
    return wide;
}

} // namespace

bool flushFileToDisk(const std::string& path)
{
    HANDLE file = CreateFileW(widePath(path).data(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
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

bool renameOver(const std::string& from, const std::string& to)
{
    // MOVEFILE_WRITE_THROUGH returns only once the move is on disk.
    return MoveFileExW(widePath(from).data(), widePath(to).data(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool flushDirectoryOf(const std::string&)
{
    return true;
}

} // namespace quillmark
