#pragma once
// Paths of the tool's files: a directory and a bare file name joined with "/". A path never
// holds more than 1023 characters, the capacity of a message buffer, so every message that
// names one names it whole; a longer one is refused rather than cut, since a cut path can name
// another file.

#include <cstddef>
#include <string>
#include <string_view>

namespace quillmark {

inline constexpr std::size_t maxPathLength = 1023;

// Returns path, or throws std::runtime_error "Path longer than 1023 characters: " followed by
// the first 40 characters of path and "...".
const std::string& checkPathLength(const std::string& path);

// directory + "/" + name, checked with checkPathLength.
std::string joinPath(std::string_view directory, std::string_view name);

} // namespace quillmark
