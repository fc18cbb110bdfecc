/*
 * Reads and rewrites single fields in the header entry's first translation, a text of lines that
 * each hold one field. Reading scans that text in place and returns a trimmed copy of the value.
 * Writing cuts it into lines, replaces or inserts one and joins them again, so the other lines
 * keep their order. Both compare field names with case and act on the first line that matches.
 */
#include "texttool/po/poHeader.h"

#include <algorithm>
#include <vector>

namespace quillmark {

namespace {

// The "Field: value\n" lines of a header, each with its line end.
std::vector<std::string> headerLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // Without a further line end the last piece runs to the end of the text, so joining the
        // pieces gives the same text back.
        end = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

bool isFieldLine(const std::string& line, std::string_view field)
{
    // The size test guards the index below; the colon keeps "Language" from matching
    // "Language-Team: x".
    return line.size() > field.size() && line.compare(0, field.size(), field) == 0 &&
           line[field.size()] == ':';
}

std::string& headerText(PoEntry& header)
{
    if (header.translations.empty()) {
        header.translations.emplace_back();
    }
    return header.translations.front();
}

} // namespace

std::optional<std::string> headerField(const PoEntry& header, std::string_view name)
{
    if (header.translations.empty()) {
        return std::nullopt;
    }
    const std::string_view fields = header.translations.front();
    std::size_t start = 0;
    while (start < fields.size()) {
        const std::size_t end = std::min(fields.find('\n', start), fields.size());
        const std::string_view line = fields.substr(start, end - start);
        if (line.size() > name.size() && line.substr(0, name.size()) == name &&
            line[name.size()] == ':') {
            std::string_view value = line.substr(name.size() + 1);
            const std::size_t first = value.find_first_not_of(" \t");
            if (first == std::string_view::npos) {
                // A field with nothing but blanks is present and empty, which callers can tell
                // from an absent one.
                return std::string();
            }
            const std::size_t last = value.find_last_not_of(" \t\r");
            return std::string(value.substr(first, last - first + 1));
        }
        start = end + 1;
    }
    return std::nullopt;
}

void setHeaderField(PoEntry& header, std::string_view field, const std::string& value)
{
    std::string& text = headerText(header);
    std::vector<std::string> lines = headerLines(text);
    const std::string line = std::string(field) + ": " + value + "\n";
    auto at = std::find_if(lines.begin(), lines.end(),
                           [&](const std::string& l) { return isFieldLine(l, field); });
    if (at != lines.end()) {
        *at = line;
    } else {
        auto after = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
            return isFieldLine(l, "Report-Msgid-Bugs-To");
        });
        if (after == lines.end()) {
            after = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
                return isFieldLine(l, "Project-Id-Version");
            });
        }
        const auto position = after == lines.end() ? lines.begin() : after + 1;
        // The new line may follow a last line that has no line end; without this the two fields
        // would run together. Calling back() twice is sound because headerLines gives no empty
        // pieces.
        if (position == lines.end() && !lines.empty() && lines.back().back() != '\n') {
            lines.back() += '\n';
        }
        lines.insert(position, line);
    }
    text.clear();
    for (const std::string& l : lines) {
        text += l;
    }
}

} // namespace quillmark
