#pragma once
// Message formatting into a ring of short-lived buffers.

#include <cstddef>

namespace quillmark {

inline constexpr std::size_t messageRingSize = 8;
inline constexpr std::size_t messageBufferSize = 1024;

// printf-style formatting into the next of 8 buffers of 1024 bytes. The result holds at most
// 1023 characters (longer results are cut) and is always terminated. It stays valid until
// eight further calls have been made, so a caller that keeps it longer copies it. Allocates
// nothing. Not thread-safe (the tool has one thread). Paths are not built with it: joinPath
// refuses what would be cut.
const char* formatMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace quillmark
