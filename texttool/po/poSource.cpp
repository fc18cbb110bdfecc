/*
 * Builds the error for a faulty PO file, its detail growing from path and line through an optional
 * key to the fault; failPoFile throws what poFileError only returns.
 */
#include "texttool/po/poSource.h"

#include "texttool/base/messages.h"

namespace quillmark {

DetailedError poFileError(const PoSource& source, std::uint64_t line,
                          std::optional<std::string_view> key, const std::string& what)
{
    std::string detail =
        source.path + formatMessage(", line %llu", static_cast<unsigned long long>(line));
    if (key) {
        detail += ", " + std::string(*key);
    }
    return DetailedError(formatMessage("Bad PO file %s", source.name.c_str()),
                         detail + ": " + what);
}

void failPoFile(const PoSource& source, std::uint64_t line, const std::string& what)
{
    throw poFileError(source, line, std::nullopt, what);
}

} // namespace quillmark
