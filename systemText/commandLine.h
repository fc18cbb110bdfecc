#pragma once
// The program's arguments as UTF-8 strings. On Windows the narrow argv of main holds the
// arguments in the ANSI code page, where a letter outside it is already lost as "?"; they are
// read again from the wide command line instead, split by the same rules (quotes, and
// backslashes before a quote). Elsewhere they are argv's bytes as they stand.

#include <string>
#include <vector>

namespace systemtext {

// argv[1] to argv[argc - 1]: the program's name is left out.
std::vector<std::string> commandLineArguments(int argc, const char* const argv[]);

// The same arguments with the program's name in front, for an argc/argv interface; the
// pointers of argvOf point into the strings of arguments, which must outlive them.
std::vector<std::string> commandLineWithName(int argc, const char* const argv[]);
std::vector<const char*> argvOf(const std::vector<std::string>& arguments);

} // namespace systemtext
