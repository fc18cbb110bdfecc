/*
 * Joins a directory and a file name and refuses a result over the length limit, so callers get
 * either the whole path or an exception.
 */
#include "texttool/base/paths.h"

#include <stdexcept>

#include "texttool/base/messages.h"

namespace quillmark {

namespace {

constexpr int shownCharacters = 40;

} // namespace

const std::string& checkPathLength(const std::string& path)
{
    // The size counts bytes, so 1023 pass and 1024 throw, however few characters they spell.
    if (path.size() > maxPathLength) {
        throw std::runtime_error(formatMessage("Path longer than 1023 characters: %.*s...",
                                               shownCharacters, path.c_str()));
    }
    return path;
}

std::string joinPath(std::string_view directory, std::string_view name)
{
    std::string path;
    path.reserve(directory.size() + 1 + name.size());
    path.append(directory).append("/").append(name);
    checkPathLength(path);
    return path;
}

} // namespace quillmark
