/*
 * Runs small functions that return or throw through runReportingErrors() and checks the text on
 * stderr and the exit status. A normal return passes its status on in silence. Exceptions become
 * status 1 with a prefix by kind: ERROR for bad data, BUG for broken internal rules, CRASH for
 * anything else.
 */
#include "texttool/driver/errorHandler.h"

#include <ios>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testing.h"
#include "texttool/base/detailedError.h"
#include "texttool/base/problemList.h"

namespace quillmark {
namespace {

TEST(RunReportingErrors, OneLinePerKindOfFailure)
{
    struct Case {
        std::string name;
        std::function<int()> body;
        std::string err;
        int status;
    };
    // The kind follows the exception's base class: std::ios_base::failure derives from
    // std::runtime_error and gives ERROR, std::out_of_range derives from std::logic_error and
    // gives BUG. The thrown 42 is no std::exception, so it has no text to show. A detail goes on a
    // second line indented by two spaces, and an empty one adds no line. The text of the stream
    // failure is taken from the library, because its wording differs between implementations.
    const std::vector<Case> cases = {
        {"success passes the status through", [] { return 0; }, "", 0},
        {"refused options pass their status through", [] { return 1; }, "", 1},
        {"data error", []() -> int { throw std::runtime_error("Bad TEXT03 file"); },
         "ERROR: Bad TEXT03 file\n", 1},
        {"data error with a place",
         []() -> int {
             throw DetailedError("Read error in GAMEPC.TXT",
                                 "out/GAMEPC.TXT, line 7: longer than 1023 characters");
         },
         "ERROR: Read error in GAMEPC.TXT\n  out/GAMEPC.TXT, line 7: longer than 1023 characters\n",
         1},
        {"several problems, then their count",
         []() -> int {
             throw ProblemsError({{"Read error in GAMEPC.TXT",
                                   "out/GAMEPC.TXT, line 2: the last line has no line end"},
                                  {"Can't open out/SIMON.TXT", ""}});
         },
         "ERROR: Read error in GAMEPC.TXT\n  out/GAMEPC.TXT, line 2: the last line has no line end\n"
         "ERROR: Can't open out/SIMON.TXT\nERROR: 2 problems; nothing was written\n",
         1},
        {"stream failure is a data error", []() -> int { throw std::ios_base::failure("stream"); },
         std::string("ERROR: ") + std::ios_base::failure("stream").what() + "\n", 1},
        {"internal limit",
         []() -> int { throw std::logic_error("queueParam: Too many parameters"); },
         "BUG: queueParam: Too many parameters\n", 1},
        {"out of range is internal", []() -> int { throw std::out_of_range("index"); },
         "BUG: index\n", 1},
        {"anything else", []() -> int { throw 42; }, "CRASH: Unexpected exception\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects -1, so a status that was never assigned cannot pass as a result.
        int status = -1;
        std::string out;
        std::string err = testing_support::captureStderr([&] {
            // Stdout is captured as well, since error text there would mix with the program's
            // normal output.
            out = testing_support::captureStdout([&] { status = runReportingErrors(c.body); });
        });
        EXPECT_EQ(out, "");
        EXPECT_EQ(err, c.err);
        EXPECT_EQ(status, c.status);
    }
}

} // namespace
} // namespace quillmark
