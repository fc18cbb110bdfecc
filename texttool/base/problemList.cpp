/*
 * Gathers problems as pairs of message and detail and turns them into a single exception at the
 * end. Both forms of add() feed problems_, and throwIfAny() goes by their number: none returns,
 * one is thrown by itself, more become a ProblemsError.
 */
#include "texttool/base/problemList.h"

#include <utility>

#include "texttool/base/detailedError.h"
#include "texttool/base/messages.h"

namespace quillmark {

namespace {

std::string countMessage(std::size_t count)
{
    if (count > shownProblemLimit) {
        return formatMessage("%llu problems, the first %llu shown; nothing was written",
                             static_cast<unsigned long long>(count),
                             static_cast<unsigned long long>(shownProblemLimit));
    }
    return formatMessage("%llu problems; nothing was written",
                         static_cast<unsigned long long>(count));
}

} // namespace

ProblemsError::ProblemsError(std::vector<Problem> problems)
    : std::runtime_error(countMessage(problems.size()))
{
    // The base class has already counted the full list, so the cut does not change the total: 250
    // problems keep 250 in the message and 100 in shown_.
    if (problems.size() > shownProblemLimit) {
        problems.resize(shownProblemLimit);
    }
    shown_ = std::move(problems);
}

void ProblemList::add(std::string message, std::string detail)
{
    problems_.push_back({std::move(message), std::move(detail)});
}

void ProblemList::add(const std::runtime_error& error)
{
    // A plain runtime_error fails the cast and gets an empty detail, which throwIfAny() later
    // takes as the sign to throw a plain one again.
    const auto* detailed = dynamic_cast<const DetailedError*>(&error);
    add(error.what(), detailed != nullptr ? detailed->detail() : std::string());
}

void ProblemList::throwIfAny() const
{
    if (problems_.empty()) {
        return;
    }
    if (problems_.size() == 1) {
        const Problem& only = problems_.front();
        if (only.detail.empty()) {
            throw std::runtime_error(only.message);
        }
        throw DetailedError(only.message, only.detail);
    }
    throw ProblemsError(problems_);
}

} // namespace quillmark
