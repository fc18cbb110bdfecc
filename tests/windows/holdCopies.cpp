// holdCopies SECONDS FILE...: makes a temporary copy of each FILE as a running import does
// (FILE~~tmpNN, created and locked through the import's own registry), prints "held" and keeps
// them for SECONDS, then removes them. holdCopies --lock DIR SECONDS: holds the game lock of
// the game in DIR as an import does. Exit status 0, or 1 when a step fails.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "texttool/base/gameLock.h"
#include "texttool/base/tempFiles.h"

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fputs("Usage: holdCopies SECONDS FILE... | holdCopies --lock DIR SECONDS\n", stderr);
        return 1;
    }
    try {
        if (std::string(argv[1]) == "--lock" && argc == 4) {
            quillmark::GameLock lock(argv[2], quillmark::GameAccess::change);
            std::puts("held");
            std::fflush(stdout);
            Sleep(static_cast<DWORD>(std::atoi(argv[3])) * 1000);
            return 0;
        }
        for (int n = 2; n < argc; ++n) {
            std::puts(quillmark::tempFileRegistry().reserveTempName(argv[n]).c_str());
        }
        std::puts("held");
        std::fflush(stdout);
        Sleep(static_cast<DWORD>(std::atoi(argv[1])) * 1000);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
