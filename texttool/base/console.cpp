/*
 * Hands each text to the console writer in one call, with the line end joined on first where the
 * function adds one.
 */
#include "texttool/base/console.h"

#include <iostream>
#include <string>

#include "systemText/consoleText.h"

namespace quillmark {

void printLine(std::string_view text)
{
    systemtext::writeConsoleText(std::cout, std::string(text) + '\n');
}

void printText(std::string_view text)
{
    systemtext::writeConsoleText(std::cout, text);
}

void printErrorLine(std::string_view text)
{
    systemtext::writeConsoleText(std::cerr, std::string(text) + '\n');
}

} // namespace quillmark
