#include "texttool/base/durableReplace.h"

#include <windows.h>

#include <string>

#include "systemText/utf16.h"

namespace quillmark {

namespace {

bool flushToDisk(const std::wstring& path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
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
    // Paths are UTF-8, as everywhere in the tool.
    const std::wstring from = systemtext::wideFromUtf8(copyPath);
    if (!flushToDisk(from)) {
        return ReplaceFailure::flushCopy;
    }
    // MOVEFILE_WRITE_THROUGH returns only once the move is on disk, so there is no separate
    // directory flush.
    const std::wstring to = systemtext::wideFromUtf8(targetPath);
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        return ReplaceFailure::rename;
    }
    return ReplaceFailure::none;
}

} // namespace quillmark
