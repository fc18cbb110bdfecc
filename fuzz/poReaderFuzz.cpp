// Fuzzes the PO reader: any input is read from memory; a file or data error is the reader's own
// report and an accepted outcome. What it accepts must survive the writer: the entries written
// and read again are the same entries, so an export can always be read back. And it must
// survive the export's merge as a team's file: the merged file reads back (no entry twice) and
// holds each of the template's keys once.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "texttool/po/poMerge.h"
#include "texttool/po/poNames.h"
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

// The template of a game with the strings 0x0000 "Hello", 0x0001 "Ja", 0x0002 "Ja" and
// 0x8000 "Tür".
std::vector<quillmark::TemplateString> fuzzTemplate()
{
    std::vector<quillmark::TemplateString> strings;
    for (const auto& [id, key, text] :
         {std::tuple{0x0000u, "0x0000", "Hello"}, std::tuple{0x0001u, "0x0001", "Ja"},
          std::tuple{0x0002u, "0x0002", "Ja"}, std::tuple{0x8000u, "0x8000", "T\xC3\xBCr"}}) {
        quillmark::TemplateString string;
        string.id = id;
        string.gameText = text;
        string.entry.context = key;
        string.entry.id = text;
        string.entry.extractedComments = {"voice: 00017"};
        string.entry.references = {std::string("GAMEPC:") + key};
        string.entry.translations.emplace_back();
        strings.push_back(std::move(string));
    }
    return strings;
}

void checkMerge(std::vector<quillmark::PoEntry> entries, const quillmark::PoSource& source)
{
    quillmark::PoEntry header;
    header.translations = {"POT-Creation-Date: 2027-01-04 16:00+0000\nX-Game-File-Strings: 3\n"};
    const quillmark::ImportsAs importsAs =
        [](const std::string& text, const std::string& gameText) { return text == gameText; };
    const quillmark::PoMergeResult merged =
        quillmark::mergePoEntries(header, fuzzTemplate(), std::move(entries), importsAs);
    std::ostringstream written;
    quillmark::writePoEntry(written, merged.header, true);
    for (const quillmark::PoEntry& entry : merged.entries) {
        quillmark::writePoEntry(written, entry, false);
    }
    std::vector<quillmark::PoEntry> again;
    try {
        again = quillmark::readPoText(written.str(), source);
    } catch (const std::exception&) {
        std::abort();
    }
    std::vector<std::uint32_t> ids;
    for (const quillmark::PoEntry& entry : again) {
        std::uint32_t id = 0;
        if (!entry.obsolete && !entry.isHeader() &&
            !(entry.context && quillmark::parseStringIdKey(*entry.context, id))) {
            std::abort();
        }
        if (!entry.obsolete && !entry.isHeader()) {
            ids.push_back(id);
        }
    }
    if (ids != std::vector<std::uint32_t>{0x0000, 0x0001, 0x0002, 0x8000}) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const quillmark::PoSource source{"FUZZ.po", "fuzz/FUZZ.po"};
    std::vector<quillmark::PoEntry> entries;
    try {
        entries = quillmark::readPoText(std::string_view(reinterpret_cast<const char*>(data), size),
                                        source);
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
    checkMerge(std::move(entries), source);
    return 0;
}
