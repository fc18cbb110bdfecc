#pragma once
// File names in UTF-8 handed to the system. On Windows a narrow name would be read in the
// ANSI code page, so these go through the wide-character calls; elsewhere a name is its
// bytes. Open the standard file streams with nativePath(name), never with the string itself.

#include <cstdio>
#include <filesystem>
#include <string>

namespace systemtext {

// The name as the system's own path type: UTF-16 on Windows, the same bytes elsewhere.
std::filesystem::path nativePath(const std::string& name);

// The path as UTF-8, the inverse of nativePath.
std::string utf8Name(const std::filesystem::path& path);

// std::fopen for a UTF-8 name; nullptr and errno as std::fopen on failure.
std::FILE* openFile(const std::string& name, const char* mode);

// std::remove and std::rename for UTF-8 names: true on success. A failure leaves its reason
// for lastSystemReason(). renameFile does not replace an existing target on Windows.
bool removeFile(const std::string& name);
bool renameFile(const std::string& from, const std::string& to);

} // namespace systemtext
