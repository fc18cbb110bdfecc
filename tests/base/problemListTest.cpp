/*
 * Collects problems in a ProblemList and checks what throwIfAny() makes of them. An empty list
 * throws nothing, a single problem comes out as the plain or detailed error it would have been
 * alone, and several become one ProblemsError. That error carries at most 100 entries but still
 * counts the whole list.
 */
#include "texttool/base/problemList.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/support/testing.h"
#include "texttool/base/detailedError.h"

namespace quillmark {
namespace {

using testing_support::expectError;

TEST(ProblemList, OneProblemIsTheErrorItWouldHaveBeenAlone)
{
    ProblemList none;
    // Must return quietly; an exception here would end the test as a failure.
    none.throwIfAny();

    ProblemList plain;
    plain.add("Can't open out/SIMON.TXT");
    expectError<std::runtime_error>([&] { plain.throwIfAny(); }, "Can't open out/SIMON.TXT");

    // A problem added as a DetailedError has to keep its second line when thrown again.
    ProblemList detailed;
    detailed.add(DetailedError("Bad PO file GAMEPC.po",
                               "out/GAMEPC.po, line 3: string without its closing quote"));
    try {
        detailed.throwIfAny();
        FAIL() << "nothing thrown";
    } catch (const DetailedError& error) {
        EXPECT_STREQ(error.what(), "Bad PO file GAMEPC.po");
        EXPECT_EQ(error.detail(), "out/GAMEPC.po, line 3: string without its closing quote");
    }
}

TEST(ProblemList, ManyProblemsShowTheFirstHundredAndCountThemAll)
{
    for (const std::size_t count : {2u, 100u, 300u}) {
        SCOPED_TRACE(count);
        ProblemList problems;
        for (std::size_t n = 0; n < count; ++n) {
            problems.add("Read error in GAMEPC.TXT", "line " + std::to_string(n + 1));
        }
        try {
            problems.throwIfAny();
            FAIL() << "nothing thrown";
        } catch (const ProblemsError& error) {
            EXPECT_EQ(error.shown().size(), std::min<std::size_t>(count, 100));
            EXPECT_EQ(error.shown().back().detail,
                      "line " + std::to_string(std::min<std::size_t>(count, 100)));
            EXPECT_EQ(std::string(error.what()),
                      count > 100 ? "300 problems, the first 100 shown; nothing was written"
                                  : std::to_string(count) + " problems; nothing was written");
        }
    }
}

} // namespace
} // namespace quillmark
