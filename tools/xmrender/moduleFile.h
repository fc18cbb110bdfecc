#pragma once
// Reading a module file into memory, in bounded pieces: an XM module is at most a few tens of
// MB, so anything larger (a device such as /dev/zero, a wrong file) is refused rather than
// read without end.

#include <cstdint>
#include <string>
#include <vector>

namespace xmrender {

inline constexpr std::uint64_t maxModuleBytes = 64u * 1024 * 1024;

// Reads the whole file at path into bytes. False when it cannot be opened or read (also a
// directory) or holds more than maxModuleBytes; error then says why, without the path, or is
// empty when the file does not open at all.
bool readModuleFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error);

} // namespace xmrender
