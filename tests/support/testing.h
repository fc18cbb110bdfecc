#pragma once
// Small helpers shared by every test: everything of programRun.h, and exact error checks.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/programRun.h"

namespace testing_support {

// Checks that call throws exactly an E (or a subclass) whose what() equals message.
template <typename E>
void expectError(const std::function<void()>& call, const std::string& message)
{
    try {
        call();
        ADD_FAILURE() << "expected an exception with message: " << message;
    } catch (const E& error) {
        EXPECT_EQ(error.what(), message);
    } catch (const std::exception& error) {
        ADD_FAILURE() << "wrong exception type, message: " << error.what();
    }
}

} // namespace testing_support
