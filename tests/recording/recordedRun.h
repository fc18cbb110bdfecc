#pragma once
// Runs of the built lumivane (LUMIVANE_BINARY) that record their frames, and what the frame
// tests compare in them. Each run has its page file and its frames in a directory of its own.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/recording/frameImage.h"
#include "tests/support/testing.h"

namespace scene_testing {

inline constexpr std::uint32_t recordingSeed = 7;

std::string pageLine(const std::string& text);

// Seven pages of 40 lines, each line made by lineOf(row).
template <typename LineOf>
std::string pageFile(const LineOf& lineOf)
{
    std::string file;
    for (int page = 0; page < 7; ++page) {
        for (int line = 0; line < 40; ++line)
            file += pageLine(lineOf(line));
        file += "#\r\n";
    }
    return file;
}

// The page file the intro ships.
std::string readShippedPageFile();

// Writes pages as simon.txt into dir and records there, into dir/out, with the seed and
// args: how the program ended.
testing_support::ProgramResult recordInto(const std::filesystem::path& dir,
                                          const std::string& pages,
                                          const std::vector<std::string>& args);

class Recording {
public:
    // A new recording in a temporary directory of its own; a test failure when the program
    // does not end well.
    Recording(const std::string& pages, const std::vector<std::string>& args);
    // The frames recordInto wrote into dir before.
    explicit Recording(std::filesystem::path dir);

    FrameImage frame(int k) const;
    std::filesystem::path path(const std::string& name) const { return dir_ / name; }

private:
    std::unique_ptr<testing_support::TempDir> owned_;
    std::filesystem::path dir_;
};

// Pixels that differ between two frames of the same size, and the largest difference of a
// colour component among them.
int countDifferent(const FrameImage& a, const FrameImage& b, int* largest = nullptr);

} // namespace scene_testing
