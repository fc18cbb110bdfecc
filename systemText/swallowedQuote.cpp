#include "systemText/swallowedQuote.h"

namespace systemtext {

#ifdef _WIN32

std::optional<std::string> swallowedQuoteAdvice(std::string_view argument)
{
    const std::size_t mark = argument.find('"');
    if (mark == std::string_view::npos) {
        return std::nullopt;
    }
    // What was meant: the text up to the mark, which ended in the backslash that kept it.
    const std::string meant(argument.substr(0, mark));
    std::string advice =
        "A quoted path must not end in a backslash: \\\" keeps the quotation mark and joins the "
        "rest of the line to the path. Write ";
    if (meant.find(' ') == std::string::npos) {
        advice += meant + "\\ without quotation marks, or \"" + meant + "\\\\\"";
    } else {
        advice += "\"" + meant + "\\\\\" or \"" + meant + "\"";
    }
    return advice;
}

#else

std::optional<std::string> swallowedQuoteAdvice(std::string_view)
{
    return std::nullopt;
}

#endif

} // namespace systemtext
