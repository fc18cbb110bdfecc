/*
 * Turns UTF-8 names into system paths and file operations, with one set of definitions for Windows
 * and one for other systems. The Windows set converts each name to UTF-16 first; the other passes
 * the bytes on.
 */
#include "systemText/filePaths.h"

#ifdef _WIN32
#include <windows.h>

#include "systemText/utf16.h"
#endif

namespace systemtext {

#ifdef _WIN32

std::filesystem::path nativePath(const std::string& name)
{
    return std::filesystem::path(wideFromUtf8(name));
}

std::string utf8Name(const std::filesystem::path& path)
{
    return utf8FromWide(path.native());
}

std::FILE* openFile(const std::string& name, const char* mode)
{
    return _wfopen(wideFromUtf8(name).c_str(), wideFromUtf8(mode).c_str());
}

// The Win32 calls rather than _wremove and _wrename, so that GetLastError holds the reason.
bool removeFile(const std::string& name)
{
    return DeleteFileW(wideFromUtf8(name).c_str()) != 0;
}

bool renameFile(const std::string& from, const std::string& to)
{
    // Flags of 0 also make a move to another volume fail, as copying is not allowed.
    return MoveFileExW(wideFromUtf8(from).c_str(), wideFromUtf8(to).c_str(), 0) != 0;
}

#else

std::filesystem::path nativePath(const std::string& name)
{
    return std::filesystem::path(name);
}

std::string utf8Name(const std::filesystem::path& path)
{
    return path.native();
}

std::FILE* openFile(const std::string& name, const char* mode)
{
    return std::fopen(name.c_str(), mode);
}

bool removeFile(const std::string& name)
{
    // On POSIX systems this removes an empty directory too, which DeleteFileW refuses.
    return std::remove(name.c_str()) == 0;
}

bool renameFile(const std::string& from, const std::string& to)
{
    // POSIX rename silently replaces an existing target file, unlike the Windows branch.
    return std::rename(from.c_str(), to.c_str()) == 0;
}

#endif

} // namespace systemtext
