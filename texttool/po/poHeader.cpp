#include "texttool/po/poHeader.h"

namespace quillmark {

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
        if (line.size() > name.size() && line.substr(0, name.size()) == name && line[name.size()] == ':') {
            std::string_view value = line.substr(name.size() + 1);
            const std::size_t first = value.find_first_not_of(" \t");
            if (first == std::string_view::npos) {
                return std::string();
            }
            const std::size_t last = value.find_last_not_of(" \t\r");
            return std::string(value.substr(first, last - first + 1));
        }
        start = end + 1;
    }
    return std::nullopt;
}

} // namespace quillmark
