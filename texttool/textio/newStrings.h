#pragma once
// Where an import takes the strings it writes into the game's files. The rewrite of the game
// file asks for one string per string of its text block, in order, twice (once to size the new
// block, whose size the header holds before the strings, and once to write it); the rewrite of
// the archive asks for one per old string of the TEXT resources, in file order, once.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillmark {

// Two functions over one state that the record owns. A plain record rather than a class with
// virtual functions (or a shared pointer, whose counter has them): the sanitizers' check of a
// polymorphic type seen for the first time needs a file descriptor, and an import must fail
// cleanly also when the process has none left.
struct NewStringSource {
    // The string that takes the place of the next old string, in the game's character code,
    // at most 1023 bytes and without a zero byte; nothing keeps the old string. The view stays
    // valid until the next call. Its argument, stringsNeeded(), tells how many strings the
    // game needs in all, for the message of a source that runs out. Throws
    // std::runtime_error when the source cannot give the string.
    std::function<std::optional<std::string_view>(const std::function<std::uint64_t()>& stringsNeeded)> next;

    // Back to the first string, for the second walk over the game file's text block.
    std::function<void()> rewind;

    // Called once a walk has taken every string it needs, before anything is replaced: a
    // source that is wrong as a whole (a text file whose lines all end in CR LF, read without
    // -w) throws std::runtime_error here.
    std::function<void()> finished = [] {};

    // What next and rewind work on, if they need more than their captures.
    std::unique_ptr<void, void (*)(void*)> state{nullptr, [](void*) {}};
};

// A source over state, which it owns: next(state, stringsNeeded), rewind(state) and
// finished(state).
template <typename State, typename Next, typename Rewind, typename Finished>
NewStringSource sourceOver(std::unique_ptr<State> state, Next next, Rewind rewind, Finished finished)
{
    State* raw = state.get();
    NewStringSource source{
        [raw, next](const std::function<std::uint64_t()>& stringsNeeded) { return next(*raw, stringsNeeded); },
        [raw, rewind] { rewind(*raw); }, [raw, finished] { finished(*raw); }};
    source.state = std::unique_ptr<void, void (*)(void*)>(state.release(),
                                                          [](void* p) { delete static_cast<State*>(p); });
    return source;
}

// The same, for a source that needs no check once a walk is done.
template <typename State, typename Next, typename Rewind>
NewStringSource sourceOver(std::unique_ptr<State> state, Next next, Rewind rewind)
{
    return sourceOver(std::move(state), next, rewind, [](State&) {});
}

// Opens the source once the old file has been checked, so that an error in the game's own
// file is told before one in the source.
using NewStringSourceOpener = std::function<NewStringSource()>;

// New strings read whole and checked before anything is written, by position: nothing keeps
// the old string, and so does a position past the end.
using NewStringList = std::vector<std::optional<std::string>>;

// Opens sources over strings, which must outlive them.
NewStringSourceOpener listOpener(const NewStringList& strings);

} // namespace quillmark
