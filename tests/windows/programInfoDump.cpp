// programInfoDump PROGRAM.exe: prints what Explorer shows under Properties, Details (the
// version resource's strings, language US English, Unicode) and the program's manifest, as
// "Field: value" lines, and the sizes of each icon group ("Icon NAME: 16x16 32x32 ...", in the
// group's order). Exit status 0, 1 on wrong use, 2 when a part is missing.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Converts in two calls, the first of which asks for the size. The -1 makes that size count the
// terminating null, so the string ends with a null of its own and fputs stops there. A failed
// conversion gives length 0, and the one-byte string then prints as nothing.
void printUtf8(const wchar_t* text)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), length, nullptr, nullptr);
    std::fputs(narrow.c_str(), stdout);
}

bool printVersionStrings(const wchar_t* path)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    if (size == 0) {
        return false;
    }
    // The pointers that VerQueryValueW hands back below point into this block, so it has to
    // outlive their use.
    std::vector<unsigned char> data(size);
    if (!GetFileVersionInfoW(path, 0, size, data.data())) {
        return false;
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    // The root block holds the numeric version. Its absence just leaves that line out, while a
    // missing string further down makes the function fail.
    if (VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize) &&
        fixed != nullptr) {
        // Each 32-bit half packs two 16-bit parts: 0x00010002 in the high half prints as 1.2.
        std::printf(
            "File version (numbers): %u.%u.%u.%u\n", unsigned{HIWORD(fixed->dwFileVersionMS)},
            unsigned{LOWORD(fixed->dwFileVersionMS)}, unsigned{HIWORD(fixed->dwFileVersionLS)},
            unsigned{LOWORD(fixed->dwFileVersionLS)});
    }
    for (const wchar_t* field : {L"FileDescription", L"FileVersion", L"ProductName",
                                 L"ProductVersion", L"OriginalFilename", L"InternalName"}) {
        // The key is the language and the code page in hex: 0409 is US English, 04B0 is 1200,
        // Unicode.
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + field;
        wchar_t* value = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(data.data(), query.c_str(), reinterpret_cast<void**>(&value),
                            &length) ||
            value == nullptr) {
            // Fields ahead of the missing one have already been printed by now.
            return false;
        }
        printUtf8(field);
        std::fputs(": ", stdout);
        printUtf8(value);
        std::fputs("\n", stdout);
    }
    return true;
}

bool printManifest(const wchar_t* path)
{
    // Mapped as data, the program runs no code and loads no dependencies, so its architecture need
    // not match this tool's.
    HMODULE module = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) {
        return false;
    }
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)); // RT_MANIFEST
    bool shown = false;
    if (found != nullptr) {
        HGLOBAL loaded = LoadResource(module, found);
        const char* bytes = static_cast<const char*>(LockResource(loaded));
        if (bytes != nullptr) {
            std::fputs("Manifest:\n", stdout);
            // Resource bytes have no terminator, so the length comes from the resource itself.
            std::fwrite(bytes, 1, SizeofResource(module, found), stdout);
            std::fputs("\n", stdout);
            shown = true;
        }
    }
    // The manifest bytes lie in the mapped module, so they are written out before it is released.
    FreeLibrary(module);
    return shown;
}

// An icon group (RT_GROUP_ICON): a directory like an .ico file's, whose 14-byte entries start
// with width and height, one byte each, 0 for 256.
BOOL CALLBACK printIconGroup(HMODULE module, LPCWSTR, LPWSTR name, LONG_PTR)
{
    HRSRC found = FindResourceW(module, name, MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    const auto* bytes =
        static_cast<const unsigned char*>(LockResource(LoadResource(module, found)));
    // A group with a numeric ID has no string behind its name pointer, and printing it would read
    // a bad address. Returning TRUE goes on to the next group.
    if (bytes == nullptr || IS_INTRESOURCE(name)) {
        return TRUE;
    }
    std::fputs("Icon ", stdout);
    printUtf8(name);
    std::fputs(":", stdout);
    // The count is a little-endian 16-bit number at offset 4, after two other 16-bit fields.
    const unsigned count = bytes[4] | (bytes[5] << 8);
    for (unsigned at = 0; at < count; ++at) {
        // Entries follow the 6-byte header, so the third one starts at 6 + 14 * 2 = 34.
        const unsigned char* entry = bytes + 6 + 14 * at;
        std::printf(" %ux%u", entry[0] == 0 ? 256u : entry[0], entry[1] == 0 ? 256u : entry[1]);
    }
    std::fputs("\n", stdout);
    return TRUE;
}

void printIconGroups(const wchar_t* path)
{
    HMODULE module = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module != nullptr) {
        EnumResourceNamesW(module, MAKEINTRESOURCEW(14), printIconGroup, 0);
        FreeLibrary(module);
    }
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 2) {
        std::fputs("Usage: programInfoDump PROGRAM.exe\n", stderr);
        return 1;
    }
    // Both results are stored before they are combined, so a missing version resource does not
    // keep the manifest from being printed. Icon groups have no influence on the exit status.
    const bool version = printVersionStrings(argv[1]);
    const bool manifest = printManifest(argv[1]);
    printIconGroups(argv[1]);
    return version && manifest ? 0 : 2;
}
