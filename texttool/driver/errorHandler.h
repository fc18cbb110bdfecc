#pragma once
// The one handler through which every failure of a run reaches the user.

#include <functional>

namespace quillmark {

// Exit status of a run that ended with a reported error.
inline constexpr int errorExitStatus = 1;

// Runs body and returns its result. A failure is written to standard error as one line and
// gives errorExitStatus: a std::logic_error (a violated internal limit or an inconsistent
// table) as "BUG: " and its message, any other std::exception (file and data problems) as
// "ERROR: " and its message (a DetailedError adds its detail on a second line, after two
// blanks), a ProblemsError as each problem shown in that form and its count last, anything else
// as "CRASH: Unexpected exception".
int runReportingErrors(const std::function<int()>& body);

} // namespace quillmark
