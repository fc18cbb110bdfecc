// Fuzzes the PO reader: any input is read from memory; a file or data error is the reader's own
// report and an accepted outcome. What it accepts must survive the writer: the entries written
// and read again are the same entries, so an export can always be read back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "texttool/po/poReader.h"
#include "texttool/po/poWriter.h"

namespace {

// A comment is the raw rest of its line, and a line may end in CR LF, so a comment whose own
// text ends in CR (a line ending CR CR LF) cannot be written back as it was: written, its CR
// becomes part of the next line end. gettext's files have the same limit. Such CRs aside, the
// comments must survive.
std::vector<std::string> withoutTrailingCr(std::vector<std::string> comments)
{
    for (std::string& comment : comments) {
        while (!comment.empty() && comment.back() == '\r') {
            comment.pop_back();
        }
    }
    return comments;
}

bool sameEntry(const quillmark::PoEntry& a, const quillmark::PoEntry& b)
{
    return a.context == b.context && a.id == b.id && a.idPlural == b.idPlural &&
           a.translations == b.translations && a.obsolete == b.obsolete && a.flags == b.flags &&
           withoutTrailingCr(a.extractedComments) == withoutTrailingCr(b.extractedComments) &&
           a.previousId == b.previousId && a.previousContext == b.previousContext;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const quillmark::PoSource source{"FUZZ.po", "fuzz/FUZZ.po"};
    std::vector<quillmark::PoEntry> entries;
    try {
        entries = quillmark::readPoText(std::string_view(reinterpret_cast<const char*>(data), size), source);
    } catch (const std::exception&) {
        return 0;
    }
    std::ostringstream written;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        quillmark::writePoEntry(written, entries[i], i == 0);
    }
    const std::vector<quillmark::PoEntry> again = quillmark::readPoText(written.str(), source);
    if (again.size() != entries.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!sameEntry(entries[i], again[i])) {
            std::abort();
        }
    }
    return 0;
}
