#include "texttool/po/poWriter.h"

#include <string>
#include <vector>

#include "texttool/po/poEscapes.h"
#include "texttool/base/utf8.h"

namespace quillmark {

namespace {

// Columns of an escaped piece: one per UTF-8 character.
std::size_t columnsOf(std::string_view text)
{
    std::size_t columns = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++columns;
        }
    }
    return columns;
}

// The escaped pieces of text broken into lines of at most width columns: after each "\n", and
// after the last space that still fits. A piece without a space that fits stays whole.
std::vector<std::string> wrapEscaped(std::string_view text, std::size_t width)
{
    std::vector<std::string> lines;
    std::string line;
    std::size_t lineColumns = 0;
    std::size_t breakAt = std::string::npos; // bytes of line up to the last break opportunity
    std::size_t breakColumns = 0;
    for (std::size_t i = 0; i < text.size();) {
        const EscapedUnit escaped = escapedUnitAt(text.substr(i));
        const std::string& unit = escaped.written;
        i += escaped.length;
        const std::size_t unitColumns = columnsOf(unit);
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
        } else if (unit == " " && (i >= text.size() || text[i] != ' ')) {
            breakAt = line.size();
            breakColumns = lineColumns;
        }
    }
    if (!line.empty() || lines.empty()) {
        lines.push_back(line);
    }
    return lines;
}

void writeString(std::ostream& out, std::string_view prefix, std::string_view keyword, std::string_view value)
{
    const std::string escaped = escapePoString(value);
    const std::size_t newline = value.find('\n');
    const bool innerLineBreak = newline != std::string_view::npos && newline + 1 < value.size();
    const std::size_t oneLine = columnsOf(prefix) + keyword.size() + 1 + columnsOf(escaped) + 2;
    if (!innerLineBreak && oneLine <= poPageWidth) {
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

void writeComments(std::ostream& out, std::string_view mark, const std::vector<std::string>& comments)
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
        writeString(out, prefix, "msgstr", entry.translations.empty() ? std::string() : entry.translations[0]);
    }
}

} // namespace quillmark
