#pragma once
// One seed input of a fuzz target, as the seed writer stores it: a file name within the
// target's corpus directory and the whole input.

#include <string>

namespace fuzzing {

struct Seed {
    std::string name;
    std::string bytes;
};

} // namespace fuzzing
