#pragma once
// Where the messages about a bad PO file point: name is the bare file name of the message
// ("Bad PO file GAMEPC.po"), path the full path for the detail line.

#include <cstdint>
#include <string>

namespace quillmark {

struct PoSource {
    std::string name;
    std::string path;
};

// Throws the DetailedError "Bad PO file %s" (name) whose detail is "path, line N: " and what.
[[noreturn]] void failPoFile(const PoSource& source, std::uint64_t line, const std::string& what);

} // namespace quillmark
