#include "texttool/po/poWriter.h"

#include <optional>
#include <string>
#include <vector>

#include "texttool/base/utf8.h"
#include "texttool/po/poEscapes.h"
#include "texttool/po/poLineBreaks.h"

namespace quillmark {

namespace {

// Columns of an escaped piece as gettext's tools count them: one per UTF-8 character, none for
// the soft hyphen and the combining marks, which take no column of their own.
std::size_t columnsOf(std::string_view text)
{
    std::size_t columns = 0;
    while (!text.empty()) {
        const Utf8Character character = decodeUtf8(text);
        const std::size_t length = character.length == 0 ? 1 : character.length;
        const char32_t c = character.value;
        if (character.length == 0 ||
            !(c == 0x00AD || (c >= 0x0300 && c <= 0x036F) || (c >= 0x200B && c <= 0x200F))) {
            ++columns;
        }
        text.remove_prefix(length);
    }
    return columns;
}

// The break classes of an escaped unit's first and last character: an escape starts with a
// backslash.
struct UnitClasses {
    BreakClass first;
    BreakClass last;
};

UnitClasses classesOf(const std::string& unit)
{
    if (unit.size() > 1 && unit.front() == '\\') {
        return {BreakClass::PR, breakClassOf(static_cast<unsigned char>(unit.back()))};
    }
    const BreakClass only = breakClassOf(decodeUtf8(unit).value);
    return {only, only};
}

// The escaped pieces of text broken into lines of at most width columns, where gettext's tools
// break them: after each "\n", and else at the last break opportunity (poLineBreaks.h) that
// still fits, never right before the "\n" that ends a piece. A piece without one that fits
// stays whole up to its next one.
std::vector<std::string> wrapEscaped(std::string_view text, std::size_t width)
{
    std::vector<std::string> lines;
    std::string line;
    std::size_t lineColumns = 0;
    std::size_t breakAt = std::string::npos; // bytes of line up to the last break opportunity
    std::size_t breakColumns = 0;
    // The class of the last unit that is no space since the piece began; none while haveBefore
    // is false. (A plain pair rather than std::optional: GCC 12 warns falsely on the latter.)
    BreakClass before = BreakClass::SP;
    bool haveBefore = false;
    bool spaces = false;
    for (std::size_t i = 0; i < text.size();) {
        const EscapedUnit escaped = escapedUnitAt(text.substr(i));
        const std::string& unit = escaped.written;
        i += escaped.length;
        const std::size_t unitColumns = columnsOf(unit);
        const UnitClasses classes = classesOf(unit);
        if (classes.first != BreakClass::SP && haveBefore && unit != "\\n" &&
            breakAllowedBetween(before, classes.first, spaces) && !line.empty()) {
            breakAt = line.size();
            breakColumns = lineColumns;
        }
        if (lineColumns + unitColumns > width && breakAt != std::string::npos) {
            lines.push_back(line.substr(0, breakAt));
            line.erase(0, breakAt);
            lineColumns -= breakColumns;
            breakAt = std::string::npos;
        }
        line += unit;
        lineColumns += unitColumns;
        if (unit == "\\n") {
            lines.push_back(line);
            line.clear();
            lineColumns = 0;
            breakAt = std::string::npos;
            haveBefore = false;
            spaces = false;
        } else if (classes.first == BreakClass::SP) {
            spaces = true;
        } else {
            before = classes.last;
            haveBefore = true;
            spaces = false;
        }
    }
    if (!line.empty() || lines.empty()) {
        lines.push_back(line);
    }
    return lines;
}

void writeString(std::ostream& out, std::string_view prefix, std::string_view keyword,
                 std::string_view value)
{
    const std::string escaped = escapePoString(value);
    const std::size_t newline = value.find('\n');
    const bool innerLineBreak = newline != std::string_view::npos && newline + 1 < value.size();
    // A string that would need no break on its keyword's line stays there, also when it is too
    // long for it but has no place to break.
    const std::size_t keywordColumns = columnsOf(prefix) + keyword.size() + 1;
    const bool oneLine = keywordColumns + columnsOf(escaped) + 2 <= poPageWidth ||
                         (keywordColumns + 2 < poPageWidth &&
                          wrapEscaped(value, poPageWidth - keywordColumns - 2).size() == 1);
    if (!innerLineBreak && oneLine) {
        out << prefix << keyword << " \"" << escaped << "\"\n";
        return;
    }
    out << prefix << keyword << " \"\"\n";
    const std::size_t width = poPageWidth - columnsOf(prefix) - 2;
    for (const std::string& line : wrapEscaped(value, width)) {
        out << prefix << '"' << line << "\"\n";
    }
}

// A comment line's text is the raw rest of the line, and a backslash right before a line feed
// joins the next line to it, as gettext reads it. A line whose text ends in a backslash
// therefore ends in CR LF, which the reader takes as a plain line end.
void endCommentLine(std::ostream& out, std::string_view text)
{
    out << (!text.empty() && text.back() == '\\' ? "\r\n" : "\n");
}

void writeComments(std::ostream& out, std::string_view mark,
                   const std::vector<std::string>& comments)
{
    for (const std::string& comment : comments) {
        out << mark;
        if (!comment.empty()) {
            out << ' ' << comment;
        }
        endCommentLine(out, comment.empty() ? mark : std::string_view(comment));
    }
}

} // namespace

void writePoEntry(std::ostream& out, const PoEntry& entry, bool first)
{
    if (!first) {
        out << '\n';
    }
    writeComments(out, "#", entry.translatorComments);
    writeComments(out, "#.", entry.extractedComments);
    writeComments(out, "#:", entry.references);
    if (!entry.flags.empty()) {
        out << "#, ";
        for (std::size_t i = 0; i < entry.flags.size(); ++i) {
            out << (i > 0 ? ", " : "") << entry.flags[i];
        }
        endCommentLine(out, entry.flags.back());
    }
    const std::string_view prefix = entry.obsolete ? "#~ " : "";
    const std::string previousPrefix = entry.obsolete ? "#~| " : "#| ";
    if (entry.previousContext) {
        writeString(out, previousPrefix, "msgctxt", *entry.previousContext);
    }
    if (entry.previousId) {
        writeString(out, previousPrefix, "msgid", *entry.previousId);
    }
    if (entry.previousIdPlural) {
        writeString(out, previousPrefix, "msgid_plural", *entry.previousIdPlural);
    }
    if (entry.context) {
        writeString(out, prefix, "msgctxt", *entry.context);
    }
    writeString(out, prefix, "msgid", entry.id);
    if (entry.idPlural) {
        writeString(out, prefix, "msgid_plural", *entry.idPlural);
        for (std::size_t i = 0; i < entry.translations.size(); ++i) {
            writeString(out, prefix, "msgstr[" + std::to_string(i) + "]", entry.translations[i]);
        }
    } else {
        writeString(out, prefix, "msgstr",
                    entry.translations.empty() ? std::string() : entry.translations[0]);
    }
}

} // namespace quillmark
