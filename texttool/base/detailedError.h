#pragma once
// A data error with a second line: the message stays the one fixed text that the error
// handler prints after "ERROR: ", and the detail says where in a file the problem lies, for
// files that people edit by hand, or why the system refused a step.

#include <stdexcept>
#include <string>
#include <utility>

namespace quillmark {

class DetailedError : public std::runtime_error {
public:
    DetailedError(const std::string& message, std::string detail)
        : std::runtime_error(message), detail_(std::move(detail))
    {
    }

    // One line without its line end, e.g. "out/GAMEPC.TXT, line 12: ..."; empty when there is
    // nothing more to say.
    const std::string& detail() const { return detail_; }

private:
    std::string detail_;
};

// A file the system could not open, read or write (as opposed to a file whose contents are
// wrong); the detail is the system's reason. A step that may skip a damaged part of the game
// (the voice comments of the PO export) never skips one of these.
class SystemFailure : public DetailedError {
public:
    using DetailedError::DetailedError;
};

} // namespace quillmark
