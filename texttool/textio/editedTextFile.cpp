#include "texttool/textio/editedTextFile.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "texttool/base/detailedError.h"
#include "texttool/base/fileHelpers.h"
#include "texttool/base/messages.h"
#include "texttool/base/stringReads.h"
#include "texttool/base/utf8.h"
#include "texttool/textio/textLineReader.h"

namespace quillmark {

namespace {

// The text of a game string as the export writes it.
std::string asExported(const std::string& gameString, const RunSettings& settings)
{
    return translated(gameString, settings.maps.gameToText);
}

bool holdsMultiByteUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character character = decodeUtf8(text.substr(at));
        if (character.length > 1) {
            return true;
        }
        at += std::max<std::size_t>(character.length, 1);
    }
    return false;
}

// The detail of a file saved as UTF-8 (the rule is readEditedTextFile's), or nothing.
std::optional<std::string> utf8Evidence(const std::vector<std::string>& lines,
                                        const std::vector<std::string>& current,
                                        const RunSettings& settings, const std::string& path)
{
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (!lines.empty() && lines[0].starts_with(byteOrderMark) &&
        !asExported(current[0], settings).starts_with(byteOrderMark)) {
        return formatMessage("%s, line 1: starts with the UTF-8 byte-order mark", path.c_str());
    }
    if (!std::all_of(lines.begin(), lines.end(),
                     [](const std::string& line) { return isValidUtf8(line); })) {
        return std::nullopt;
    }
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (holdsMultiByteUtf8(lines[n]) && !holdsMultiByteUtf8(asExported(current[n], settings))) {
            return formatMessage("%s, line %llu: a letter is written in two or more bytes (UTF-8)",
                                 path.c_str(), static_cast<unsigned long long>(n + 1));
        }
    }
    return std::nullopt;
}

// The part of a long line that the buffer holds, for the UTF-8 check: a UTF-8 character that
// the buffer's end cut is left out.
std::string withoutCutCharacter(std::string prefix)
{
    for (int cut = 0; cut < 3 && !prefix.empty() && !isValidUtf8(prefix); ++cut) {
        prefix.pop_back();
    }
    return prefix;
}

// The lines of a text file that the game needs, untranslated. A line longer than 1023
// characters is a problem, its first 1023 characters stand for it, and the next line is read;
// a file that ends too early, or cannot be read, is one problem and ends the reading.
std::vector<std::string> readNeededLines(TextLineReader& lines, std::uint64_t needed,
                                         ProblemList& problems)
{
    std::vector<std::string> read;
    StringBuffer buffer;
    while (read.size() < needed) {
        try {
            const std::size_t length = lines.readLine(buffer, [needed] { return needed; });
            read.emplace_back(buffer.data(), length);
        } catch (const DetailedError& error) {
            problems.add(error);
            if (!lines.skipRestOfLongLine()) {
                return read;
            }
            read.push_back(withoutCutCharacter(buffer.data()));
        }
    }
    try {
        lines.refuseCrLfWithoutW();
    } catch (const std::runtime_error& error) {
        problems.add(error);
    }
    return read;
}

// A byte of a text file for the console: the language maps' letters are Windows Western
// ones at 0xA0 and up, where that page agrees with Unicode.
std::string describeTextByte(std::uint8_t byte)
{
    if (byte < 0x20 || (byte >= 0x7F && byte < 0xA0)) {
        return formatMessage("0x%02X", static_cast<unsigned>(byte));
    }
    std::string text;
    appendUtf8(text, char32_t{byte});
    return text;
}

} // namespace

std::optional<std::vector<std::string>> readEditedTextFile(const RunSettings& settings,
                                                           const char* fileName,
                                                           const std::vector<std::string>& current,
                                                           ProblemList& problems)
{
    const std::string path = settings.outputPath(fileName);
    std::ifstream text;
    try {
        openForReading(text, path);
    } catch (const std::runtime_error& error) {
        problems.add(error);
        return std::nullopt;
    }
    TextLineReader reader(text, path, fileName, settings.crLfLineEnds());
    const std::size_t before = problems.size();
    std::vector<std::string> lines = readNeededLines(reader, current.size(), problems);
    // Also after other problems: UTF-8 letters take more bytes and may be what made a line too
    // long.
    if (const std::optional<std::string> evidence = utf8Evidence(lines, current, settings, path)) {
        problems.add(formatMessage(
                         "%s is saved as UTF-8: save it as ANSI (Windows-1252) or in the code page "
                         "of the game's letters",
                         fileName),
                     *evidence);
    }
    if (problems.size() != before) {
        return std::nullopt;
    }
    return lines;
}

std::string charactersShownDifferently(const std::string& line, const CharMaps& maps)
{
    std::string told;
    std::string seen;
    for (const char c : line) {
        const auto typed = static_cast<std::uint8_t>(c);
        const std::uint8_t shown = maps.gameToText[maps.textToGame[typed]];
        if (shown == typed || seen.find(c) != std::string::npos) {
            continue;
        }
        seen += c;
        told += (told.empty() ? "the game shows " : ", ") + describeTextByte(typed) + " as " +
                describeTextByte(shown);
    }
    return told;
}

} // namespace quillmark
