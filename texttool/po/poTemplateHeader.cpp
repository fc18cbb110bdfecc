/*
 * Makes a template's header entry, whose one translation holds all fields as "Name: value" lines,
 * and derives a new translation's header from a copy of it.
 */
#include "texttool/po/poTemplateHeader.h"

#include <algorithm>
#include <ctime>

namespace quillmark {

std::string currentPoDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
#ifdef _WIN32
    // Windows takes the result first, POSIX the time first. Both fill utc, which the literal +0000
    // in the format relies on.
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M+0000", &utc);
    return date;
}

PoEntry templateHeader(const RunSettings& settings, const PoSettings& po,
                       std::size_t gameFileStrings, const std::string& date)
{
    PoEntry header;
    header.flags.push_back("fuzzy");
    const bool second = settings.profile->game == Game::second;
    header.translations.push_back(
        std::string("Project-Id-Version: Simon the Sorcerer") + (second ? " 2" : "") + "\n" +
        std::string(creationDateField) + ": " + date + "\n" + "PO-Revision-Date: " + date + "\n" +
        "Last-Translator: \n"
        "Language-Team: \n"
        "Language: \n"
        "MIME-Version: 1.0\n"
        "Content-Type: text/plain; charset=UTF-8\n"
        "Content-Transfer-Encoding: 8bit\n"
        "X-Generator: " +
        po.generator + "\n" + std::string(codePageField) + ": " + std::to_string(po.page->number) +
        "\n" + std::string(gameFileStringsField) + ": " + std::to_string(gameFileStrings) + "\n");
    return header;
}

PoEntry newTranslationHeader(const PoEntry& templateHeaderEntry)
{
    PoEntry header = templateHeaderEntry;
    // Drops every "fuzzy" and keeps other flags in order. The dates need no change: templateHeader
    // wrote one date into both fields, so the revision date already equals the creation date.
    header.flags.erase(std::remove(header.flags.begin(), header.flags.end(), "fuzzy"),
                       header.flags.end());
    return header;
}

} // namespace quillmark
