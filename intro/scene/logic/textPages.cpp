#include "intro/scene/logic/textPages.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "intro/scene/logic/pageFileText.h"

namespace scene::logic {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

using File = std::unique_ptr<std::FILE, FileCloser>;

// Fills rows from 39 down, 44 bytes each, 40 lines at most.
class PageWriter {
public:
    explicit PageWriter(IntroState& state) : state_(state) {}

    // True when a line is complete and its two line-end bytes are due.
    bool store(std::uint8_t byte)
    {
        state_.pageText[row_][column_] = byte;
        if (++column_ < cellCount) {
            return false;
        }
        column_ = 0;
        --row_;
        return true;
    }

    bool full() const { return row_ < 0; }

private:
    IntroState& state_;
    int row_ = 39;
    int column_ = 0;
};

// The file's bytes in code page 1251, at most maxPageFileBytes of them; false when it cannot
// be read (a directory opens, but reading it fails).
bool readPageFile(const char* path, std::string& text)
{
    // A named pipe would hold the show until something writes to it, a device read without end.
    std::error_code failure;
    if (!std::filesystem::is_regular_file(path, failure)) {
        return false;
    }
    const File file(std::fopen(path, "rb"));
    if (!file) {
        return false;
    }
    std::string bytes(maxPageFileBytes, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const std::size_t read = std::fread(bytes.data() + got, 1, bytes.size() - got, file.get());
        if (read == 0) {
            break;
        }
        got += read;
    }
    if (std::ferror(file.get()) != 0) {
        return false;
    }
    bytes.resize(got);
    text = isUtf8Text(bytes) ? utf8ToCp1251(bytes) : std::move(bytes);
    return true;
}

// Reads the file's bytes one by one; the end ends every read.
class ByteSource {
public:
    explicit ByteSource(const std::string& text) : text_(text) {}

    int next() { return at_ < text_.size() ? static_cast<std::uint8_t>(text_[at_++]) : EOF; }
    bool skipTwo() { return next() != EOF && next() != EOF; }

private:
    const std::string& text_;
    std::size_t at_ = 0;
};

} // namespace

void clearPageText(IntroState& state)
{
    for (auto& row : state.pageText) {
        std::fill(row.begin(), row.begin() + cellCount, std::uint8_t{' '});
    }
}

bool readTextPage(IntroState& state, int page, const char* path)
{
    std::string text;
    if (!readPageFile(path, text)) {
        return false;
    }
    ByteSource source(text);
    PageWriter writer(state);
    int marks = 0;
    int byte = source.next();
    while (byte != EOF) {
        if (byte == '#') {
            ++marks;
            if (!source.skipTwo()) {
                break;
            }
            byte = source.next();
            if (byte == EOF) {
                break;
            }
        }
        if (marks > page) {
            break;
        }
        if (marks == page && writer.store(static_cast<std::uint8_t>(byte)) &&
            (writer.full() || !source.skipTwo())) {
            break;
        }
        byte = source.next();
    }
    return true;
}

void loadTextPage(IntroState& state, int page, bool& missingReported)
{
    if (readTextPage(state, page, pageFileName) || missingReported) {
        return;
    }
    missingReported = true;
    std::fprintf(stderr, "lumivane: cannot open %s; the pages stay blank\n", pageFileName);
}

} // namespace scene::logic
