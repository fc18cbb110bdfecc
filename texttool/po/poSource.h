#pragma once
// Where the messages about a bad PO file point: name is the bare file name of the message
// ("Bad PO file GAMEPC.po"), path the full path for the detail line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "texttool/base/detailedError.h"

namespace quillmark {

struct PoSource {
    std::string name;
    std::string path;
};

// The DetailedError "Bad PO file %s" (name) whose detail is "path, line N: " and what, or
// "path, line N, key: " and what when a key (the entry's msgctxt, which may be empty) is given.
DetailedError poFileError(const PoSource& source, std::uint64_t line,
                          std::optional<std::string_view> key, const std::string& what);

// Throws poFileError without a key.
[[noreturn]] void failPoFile(const PoSource& source, std::uint64_t line, const std::string& what);

} // namespace quillmark
