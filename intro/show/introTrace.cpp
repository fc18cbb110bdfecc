/*
 * Sends trace lines to a caller's stream or to a file named in the environment; an unset or empty
 * name, or a file that cannot be opened, gives no trace.
 */
#include "intro/show/introTrace.h"

#include <cstdlib>

#include "systemText/filePaths.h"

namespace show {

IntroTrace::IntroTrace(std::ostream& out) : out_(&out) {}

std::unique_ptr<IntroTrace> IntroTrace::fromEnvironment()
{
    const char* path = std::getenv("LUMIVANE_TRACE");
    if (path == nullptr || *path == '\0') {
        return nullptr;
    }
    auto file = std::make_unique<std::ofstream>(systemtext::nativePath(path), std::ios::trunc);
    if (!*file) {
        return nullptr;
    }
    auto trace = std::make_unique<IntroTrace>(*file);
    // Moving the pointer leaves the stream object where it is, so out_, set from *file, stays
    // valid.
    trace->file_ = std::move(file);
    return trace;
}

void IntroTrace::line(const std::string& text)
{
    *out_ << text << '\n' << std::flush;
}

} // namespace show
