#include "systemText/commandLine.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include "systemText/utf16.h"
#endif

namespace systemtext {

namespace {

#ifdef _WIN32
// False when the wide command line cannot be split, or does not hold as many arguments as
// the C runtime found (then argv, with whatever it lost, is the better guess).
bool wideArguments(int argc, std::vector<std::string>& arguments)
{
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        return false;
    }
    if (count == argc) {
        for (int at = 0; at < count; ++at) {
            arguments.push_back(utf8FromWide(wide[at]));
        }
    }
    LocalFree(wide);
    return count == argc;
}
#endif

} // namespace

std::vector<std::string> commandLineWithName(int argc, const char* const argv[])
{
    std::vector<std::string> arguments;
#ifdef _WIN32
    if (wideArguments(argc, arguments)) {
        return arguments;
    }
#endif
    for (int at = 0; at < argc; ++at) {
        arguments.emplace_back(argv[at]);
    }
    return arguments;
}

std::vector<std::string> commandLineArguments(int argc, const char* const argv[])
{
    std::vector<std::string> arguments = commandLineWithName(argc, argv);
    if (!arguments.empty()) {
        arguments.erase(arguments.begin());
    }
    return arguments;
}

std::vector<const char*> argvOf(const std::vector<std::string>& arguments)
{
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) {
        pointers.push_back(argument.c_str());
    }
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace systemtext
