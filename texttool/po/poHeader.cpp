#include "texttool/po/poHeader.h"

#include <algorithm>
#include <ctime>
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
        end = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

bool isFieldLine(const std::string& line, std::string_view field)
{
    return line.size() > field.size() && line.compare(0, field.size(), field) == 0 && line[field.size()] == ':';
}

std::string& headerText(PoEntry& header)
{
    if (header.translations.empty()) {
        header.translations.emplace_back();
    }
    return header.translations.front();
}

} // namespace

std::string currentPoDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M+0000", &utc);
    return date;
}

PoEntry templateHeader(const RunSettings& settings, const PoSettings& po, std::size_t gameFileStrings,
                       const std::string& date)
{
    PoEntry header;
    header.flags.push_back("fuzzy");
    const bool second = settings.profile->game == Game::second;
    header.translations.push_back(std::string("Project-Id-Version: Simon the Sorcerer") + (second ? " 2" : "") + "\n" +
                                  std::string(creationDateField) + ": " + date + "\n" +
                                  "PO-Revision-Date: " + date + "\n" +
                                  "Last-Translator: \n"
                                  "Language-Team: \n"
                                  "Language: \n"
                                  "MIME-Version: 1.0\n"
                                  "Content-Type: text/plain; charset=UTF-8\n"
                                  "Content-Transfer-Encoding: 8bit\n"
                                  "X-Generator: " + po.generator + "\n" +
                                  std::string(codePageField) + ": " + std::to_string(po.page->number) + "\n" +
                                  std::string(gameFileStringsField) + ": " + std::to_string(gameFileStrings) + "\n");
    return header;
}

PoEntry newTranslationHeader(const PoEntry& templateHeaderEntry)
{
    PoEntry header = templateHeaderEntry;
    header.flags.erase(std::remove(header.flags.begin(), header.flags.end(), "fuzzy"), header.flags.end());
    return header;
}

std::optional<std::string> headerField(const PoEntry& header, std::string_view field)
{
    if (header.translations.empty()) {
        return std::nullopt;
    }
    for (const std::string& line : headerLines(header.translations.front())) {
        if (isFieldLine(line, field)) {
            std::string value = line.substr(field.size() + 1);
            if (!value.empty() && value.back() == '\n') {
                value.pop_back();
            }
            const std::size_t start = value.find_first_not_of(' ');
            return start == std::string::npos ? std::string() : value.substr(start);
        }
    }
    return std::nullopt;
}

void setHeaderField(PoEntry& header, std::string_view field, const std::string& value)
{
    std::string& text = headerText(header);
    std::vector<std::string> lines = headerLines(text);
    const std::string line = std::string(field) + ": " + value + "\n";
    auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return isFieldLine(l, field); });
    if (at != lines.end()) {
        *at = line;
    } else {
        auto after = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& l) { return isFieldLine(l, "Report-Msgid-Bugs-To"); });
        if (after == lines.end()) {
            after = std::find_if(lines.begin(), lines.end(),
                                 [](const std::string& l) { return isFieldLine(l, "Project-Id-Version"); });
        }
        const auto position = after == lines.end() ? lines.begin() : after + 1;
        if (position == lines.end() && lines.back().back() != '\n') {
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
