#include "texttool/base/stringReads.h"

#include <cstring>

namespace quillmark {

namespace {

// istream::getline has exactly the rules of a delimited read into a 1024-byte buffer: it
// stores at most size - 1 characters, fails when that many are stored and the delimiter does
// not follow, sets only end-of-file when the file ends after some characters, fails when it
// ends before any, and always terminates the buffer.
void readDelimited(std::istream& in, StringBuffer& buffer, char delimiter)
{
    buffer[0] = '\0';
    in.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()), delimiter);
}

} // namespace

std::size_t readCString(std::istream& in, StringBuffer& buffer)
{
    readDelimited(in, buffer, '\0');
    return std::strlen(buffer.data());
}

std::size_t readTextLine(std::istream& in, StringBuffer& buffer)
{
    readDelimited(in, buffer, '\n');
    return std::strlen(buffer.data());
}

void writeTextLine(std::ostream& out, std::string_view text, std::string_view lineEnd)
{
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.write(lineEnd.data(), static_cast<std::streamsize>(lineEnd.size()));
}

} // namespace quillmark
