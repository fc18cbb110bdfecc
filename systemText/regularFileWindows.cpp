#include "systemText/regularFile.h"

#include <windows.h>

#include "systemText/filePaths.h"
#include "systemText/utf16.h"

namespace systemtext {

namespace {

OpenedKind kindOfHandle(HANDLE file)
{
    if (GetFileType(file) != FILE_TYPE_DISK) {
        return OpenedKind::other;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileInformationByHandle(file, &information) == 0) {
        return OpenedKind::failed;
    }
    return (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? OpenedKind::directory
                                                                          : OpenedKind::regular;
}

// Full sharing, so that looking never stands in another program's way; backup semantics, so
// that a directory opens and can be told apart.
HANDLE openToLook(const std::string& path)
{
    return CreateFileW(wideFromUtf8(path).c_str(), 0,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

} // namespace

OpenedKind openIfRegular(std::ifstream& stream, const std::string& path)
{
    // Opening a pipe's name does not wait on Windows, so looking first and opening the stream
    // by name is enough.
    HANDLE file = openToLook(path);
    if (file == INVALID_HANDLE_VALUE) {
        return OpenedKind::failed;
    }
    OpenedKind kind = kindOfHandle(file);
    CloseHandle(file);
    if (kind == OpenedKind::regular) {
        stream.open(nativePath(path), std::ios::in | std::ios::binary);
        if (!stream.is_open()) {
            kind = OpenedKind::failed;
        }
    }
    return kind;
}

OpenedKind kindOfPath(const std::string& path)
{
    HANDLE file = openToLook(path);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // A path in a folder that does not exist is missing too: its open gives the error.
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? OpenedKind::regular
                                                                              : OpenedKind::failed;
    }
    const OpenedKind kind = kindOfHandle(file);
    CloseHandle(file);
    return kind;
}

} // namespace systemtext
