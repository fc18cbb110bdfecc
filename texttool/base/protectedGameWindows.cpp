/*
 * Tests whether the two game files and their folder can be changed, and throws advice at the first
 * obstacle. The files are judged by their read-only attribute, the folder by creating a file in
 * it. Other failures of these tests are passed over, so a normal return means only that neither
 * obstacle was found.
 */
#include "texttool/base/protectedGame.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "systemText/systemReason.h"
#include "systemText/utf16.h"
#include "texttool/base/detailedError.h"
#include "texttool/base/messages.h"

namespace quillmark {

namespace {

// The path as the command prompt writes it.
std::string promptPath(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

void refuseReadOnly(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(systemtext::wideFromUtf8(path).c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, the read-only bit among them, so it is ruled out
    // first; otherwise a missing file would be reported as read-only.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) == 0) {
        return;
    }
    throw DetailedError(
        formatMessage("%s is read-only", path.c_str()),
        "Windows does not let the import replace a read-only file. Clear the attribute "
        "(Properties of the file, untick Read-only; or attrib -r \"" +
            promptPath(path) + "\") and import again");
}

// A file made and removed at once: the import makes its copies and journal beside the game.
void refuseUnwritableFolder(const std::string& gameDir)
{
    const std::string probe = gameDir + "/quillmark.probe";
    // CREATE_NEW fails when the name is taken, so delete-on-close can only ever remove the file
    // made here.
    HANDLE file =
        CreateFileW(systemtext::wideFromUtf8(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return;
    }
    // A name already in use, for example, says nothing about the right to write, so only a denied
    // access counts.
    if (GetLastError() != ERROR_ACCESS_DENIED) {
        return;
    }
    throw DetailedError(
        formatMessage("Can't write in the game folder %s", gameDir.c_str()),
        systemtext::lastSystemReason() +
            " Windows lets only an administrator change files in this folder, as in Program "
            "Files. Copy the game folder to a folder of your own, such as Documents, and "
            "import there, or run the command prompt as administrator");
}

} // namespace

void refuseProtectedGameFiles(const RunSettings& settings)
{
    refuseReadOnly(settings.gameFilePath);
    refuseReadOnly(settings.archiveFilePath);
    refuseUnwritableFolder(settings.gameDir);
}

} // namespace quillmark
