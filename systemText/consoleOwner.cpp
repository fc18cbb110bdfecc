#include "systemText/consoleOwner.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#endif

namespace systemtext {

#ifdef _WIN32

namespace {

bool isConsole(DWORD standardHandle)
{
    const HANDLE handle = GetStdHandle(standardHandle);
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetConsoleMode(handle, &mode) != 0;
}

} // namespace

bool consoleOwnedAlone()
{
    // Room for two: a second process (the prompt) is all it takes to share the console.
    DWORD processes[2] = {};
    return GetConsoleProcessList(processes, 2) == 1 && isConsole(STD_INPUT_HANDLE) &&
           isConsole(STD_OUTPUT_HANDLE);
}

#else

bool consoleOwnedAlone()
{
    return false;
}

#endif

void waitForEnter()
{
    int c = 0;
    do {
        c = std::getchar();
    } while (c != '\n' && c != EOF);
}

} // namespace systemtext
