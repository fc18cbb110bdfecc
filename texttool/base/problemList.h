#pragma once
// The problems an import finds in the files people edit, gathered so that one run names them
// all: a file with three hundred bad lines must not take three hundred runs. Nothing is
// written while there is one.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillmark {

struct Problem {
    std::string message; // the fixed text after "ERROR: ", e.g. "Bad PO file GAMEPC.po"
    std::string detail;  // where it lies, as a DetailedError's detail; may be empty
};

// Problems shown one by one; the rest are only counted.
inline constexpr std::size_t shownProblemLimit = 100;

// Several problems at once. Its own message is the count: "%llu problems; nothing was
// written", or "%llu problems, the first 100 shown; nothing was written".
class ProblemsError : public std::runtime_error {
public:
    explicit ProblemsError(std::vector<Problem> problems);
    // The problems to show, at most shownProblemLimit.
    const std::vector<Problem>& shown() const { return shown_; }

private:
    std::vector<Problem> shown_;
};

class ProblemList {
public:
    void add(std::string message, std::string detail = {});
    // The problem that error reports: its message and, for a DetailedError, its detail.
    void add(const std::runtime_error& error);

    bool empty() const { return problems_.empty(); }
    std::size_t size() const { return problems_.size(); }

    // Throws when there is a problem: one alone as the DetailedError (or plain runtime error) it
    // would have been by itself, several as a ProblemsError.
    void throwIfAny() const;

private:
    std::vector<Problem> problems_;
};

} // namespace quillmark
