/*
 * Reads one page of text from a file into the state's grid of character cells. Pages are told
 * apart by counting '#' marks from the start of the file, and PageWriter places the wanted page's
 * bytes from the bottom row up. Loading does not blank the grid, so cells that a short page does
 * not reach keep their old text unless clearPageText runs first.
 */
#include "intro/show/textPages.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace show {

namespace {

// unique_ptr does not call its deleter on null, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

using File = std::unique_ptr<std::FILE, FileCloser>;

// Fills rows from 39 down, 44 bytes each; row 0 takes every line after the 40th.
class PageWriter {
public:
    explicit PageWriter(IntroState& state) : state_(state) {}

    // True when a line is complete and its two line-end bytes are due.
    bool store(std::uint8_t byte)
    {
        state_.pageText[row_][column_] = byte;
        if (++column_ < cellCount)
            return false;
        column_ = 0;
        if (row_ > 0)
            --row_;
        return true;
    }

private:
    IntroState& state_;
    int row_ = 39;
    int column_ = 0;
};

bool skipTwo(std::FILE* file)
{
    return std::fgetc(file) != EOF && std::fgetc(file) != EOF;
}

} // namespace

void clearPageText(IntroState& state)
{
    for (auto& row : state.pageText)
        std::fill(row.begin(), row.begin() + cellCount, std::uint8_t{' '});
}

bool readTextPage(IntroState& state, int page, const char* path)
{
    const File file(std::fopen(path, "rb"));
    if (!file)
        return false;
    PageWriter writer(state);
    int marks = 0;
    int byte = std::fgetc(file.get());
    while (byte != EOF) {
        // For page 2 the first two marks are passed, bytes are stored while marks is 2, and the
        // third mark ends the loop. Page 0 is the text before the first mark.
        if (byte == '#') {
            ++marks;
            if (!skipTwo(file.get()))
                break;
            byte = std::fgetc(file.get());
            if (byte == EOF)
                break;
        }
        if (marks > page)
            break;
        if (marks == page && writer.store(static_cast<std::uint8_t>(byte)) && !skipTwo(file.get()))
            break;
        byte = std::fgetc(file.get());
    }
    // True means only that the file opened; a short or absent page also ends here.
    return true;
}

void loadTextPage(IntroState& state, int page)
{
    static bool missingReported = false;
    if (readTextPage(state, page, pageFileName) || missingReported)
        return;
    missingReported = true;
    std::fprintf(stderr, "Lumivane: cannot open %s; the pages stay blank\n", pageFileName);
}

} // namespace show
