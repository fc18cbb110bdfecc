/*
 * Runs the recorder in a directory and reads its frames back as images to compare. recordInto
 * writes the page file and starts the program; a Recording either makes such a run itself or opens
 * a directory already filled. Frames are read from disk at each call, so the directory must last
 * as long as they are needed.
 */
#include "tests/recording/recordedRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace scene_testing {

std::string pageLine(const std::string& text)
{
    // Text may have at most 44 characters: beyond that the unsigned subtraction wraps and the
    // string constructor throws. The 7 of "abc def" get 37 spaces.
    return text + std::string(44 - text.size(), ' ') + "\r\n";
}

std::string readShippedPageFile()
{
    return testing_support::readFileText(INTRO_PAGE_FILE);
}

testing_support::ProgramResult recordInto(const std::filesystem::path& dir,
                                          const std::string& pages,
                                          const std::vector<std::string>& args)
{
    testing_support::ProgramResult result;
    testing_support::writeFileText(dir / "simon.txt", pages);
    const char* binary = std::getenv("LUMIVANE_BINARY");
    if (binary == nullptr) {
        result.err = "LUMIVANE_BINARY is not set";
        return result;
    }
    // timeout kills a hung run after 400 seconds, so a test cannot wait on it forever.
    std::vector<std::string> command{"-s",       "KILL", "400",    binary,
                                     "--record", "out",  "--seed", std::to_string(recordingSeed)};
    command.insert(command.end(), args.begin(), args.end());
    // Under heavy parallel load an X connection to a fresh server now and then fails; the
    // program then says so and exits before drawing anything, and is run again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        result = testing_support::runProgram("/usr/bin/timeout", command, dir);
        if (result.exitStatus == 0 || result.err.find("no display") == std::string::npos)
            break;
    }
    return result;
}

// owned_ is declared before dir_, so the directory exists when its path is taken.
Recording::Recording(const std::string& pages, const std::vector<std::string>& args)
    : owned_(std::make_unique<testing_support::TempDir>()), dir_(owned_->path())
{
    const testing_support::ProgramResult result = recordInto(dir_, pages, args);
    EXPECT_EQ(result.exitStatus, 0) << result.err;
}

Recording::Recording(std::filesystem::path dir) : dir_(std::move(dir)) {}

FrameImage Recording::frame(int k) const
{
    char name[32];
    std::snprintf(name, sizeof name, "frame%05d.png", k);
    return readFrame(dir_ / "out" / name);
}

int countDifferent(const FrameImage& a, const FrameImage& b, int* largest)
{
    int different = 0;
    int most = 0;
    // Pixels past the end of the shorter image go uncounted, so 0 means equal frames only when
    // their sizes match.
    for (std::size_t k = 0; k < a.pixels.size() && k < b.pixels.size(); ++k) {
        const Pixel& p = a.pixels[k];
        const Pixel& q = b.pixels[k];
        if (p == q)
            continue;
        ++different;
        most = std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
    if (largest != nullptr)
        *largest = most;
    return different;
}

} // namespace scene_testing
