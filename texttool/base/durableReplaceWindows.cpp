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

bool flushToDisk(const std::vector<wchar_t>& path)
{
    HANDLE file = CreateFileW(path.data(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool flushed = FlushFileBuffers(file) != 0;
    return CloseHandle(file) != 0 && flushed;
}

} // namespace

ReplaceFailure replaceDurably(const std::string& copyPath, const std::string& targetPath)
{
    const std::vector<wchar_t> from = widePath(copyPath);
    if (!flushToDisk(from)) {
        return ReplaceFailure::flushCopy;
    }
    // MOVEFILE_WRITE_THROUGH returns only once the move is on disk, so there is no separate
    // directory flush.
    const std::vector<wchar_t> to = widePath(targetPath);
    if (MoveFileExW(from.data(), to.data(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        return ReplaceFailure::rename;
    }
    return ReplaceFailure::none;
}

} // namespace quillmark
