#pragma once
// In-memory input streams over bytes built in a test, for the readers that take a stream.

#include <sstream>
#include <string>

#include "tests/support/programRun.h"

namespace testing_support {

inline std::istringstream streamOf(const Bytes& bytes)
{
    return std::istringstream(std::string(bytes.begin(), bytes.end()));
}

} // namespace testing_support
