#include "texttool/po/poEscapes.h"

namespace quillmark {

const char* escapeOf(char byte)
{
    switch (byte) {
    case '\a': return "\\a";
    case '\b': return "\\b";
    case '\f': return "\\f";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    case '\v': return "\\v";
    case '\\': return "\\\\";
    case '"': return "\\\"";
    default: return nullptr;
    }
}

std::string escapePoString(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size() + text.size() / 8);
    for (const char byte : text) {
        if (const char* escape = escapeOf(byte)) {
            escaped += escape;
        } else {
            escaped += byte;
        }
    }
    return escaped;
}

} // namespace quillmark
