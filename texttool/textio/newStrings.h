#pragma once
// Where an import takes the strings it writes into the game's files. The rewrite of the game
// file asks for one string per string of its text block, in order, twice (once to size the new
// block, whose size the header holds before the strings, and once to write it); the rewrite of
// the archive asks for one per old string of the TEXT resources, in file order, once.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace quillmark {

class NewStringSource {
public:
    virtual ~NewStringSource() = default;

    // The string that takes the place of the next old string, in the game's character code,
    // at most 1023 bytes and without a zero byte; nothing keeps the old string. The view stays
    // valid until the next call. stringsNeeded() tells how many strings the game needs in
    // all, for the message of a source that runs out. Throws std::runtime_error when the
    // source cannot give the string.
    virtual std::optional<std::string_view> next(const std::function<std::uint64_t()>& stringsNeeded) = 0;

    // Back to the first string, for the second walk over the game file's text block.
    virtual void rewind() = 0;
};

// Opens the source once the old file has been checked, so that an error in the game's own
// file is told before one in the source.
using NewStringSourceOpener = std::function<std::unique_ptr<NewStringSource>()>;

} // namespace quillmark
