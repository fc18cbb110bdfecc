/*
 * Lets a list of optional strings in memory be read as a source, one entry per call, with a
 * position that can be set back to the start.
 */
#include "texttool/textio/newStrings.h"

namespace quillmark {

namespace {

struct ListPosition {
    const NewStringList& strings;
    std::size_t at = 0;
};

} // namespace

NewStringSourceOpener listOpener(const NewStringList& strings)
{
    // Only a reference is captured, so the list must outlive the opener and its sources.
    return [&strings] {
        return sourceOver(
            std::make_unique<ListPosition>(ListPosition{strings}),
            [](ListPosition& list, const std::function<std::uint64_t()>&) -> std::optional<std::string_view> {
                // The position advances past a missing string too, so the next call reads the
                // entry after it.
                const std::size_t at = list.at++;
                if (at >= list.strings.size() || !list.strings[at]) {
                    return std::nullopt;
                }
                return std::string_view(*list.strings[at]);
            },
            [](ListPosition& list) { list.at = 0; });
    };
}

} // namespace quillmark
