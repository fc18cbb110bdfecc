#include "texttool/base/console.h"

#include <iostream>

namespace quillmark {

void printLine(std::string_view text)
{
    std::cout << text << '\n' << std::flush;
}

void printText(std::string_view text)
{
    std::cout << text << std::flush;
}

void printErrorLine(std::string_view text)
{
    std::cerr << text << '\n' << std::flush;
}

} // namespace quillmark
