// newConsoleRun COMMAND_LINE: runs the command line in a console of its own, as Explorer does
// for a double-clicked console program. When the program stops writing (its screen stays the
// same for a second) while still running, prints the console's screen, one line per row
// without trailing blanks, then "(waits)", presses Enter in it and waits for the end; a
// program that ends by itself gives "(ended by itself)". Last comes "exit N", the program's
// exit code. Exit status 0, or 1 when the program cannot be started or gives no end in 60 s.

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

HANDLE output = INVALID_HANDLE_VALUE;

void print(const std::wstring& text)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                        length, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(output, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

// The rows of the program's console up to its cursor; empty when it cannot be read (yet).
std::wstring screenOf(DWORD process)
{
    std::wstring screen;
    if (AttachConsole(process) == 0) {
        return screen;
    }
    HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (console != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(console, &info) != 0) {
        std::wstring row(static_cast<std::size_t>(info.dwSize.X), L' ');
        for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
            DWORD read = 0;
            ReadConsoleOutputCharacterW(console, row.data(), static_cast<DWORD>(row.size()),
                                        COORD{0, y}, &read);
            std::wstring line = row.substr(0, read);
            line.erase(line.find_last_not_of(L' ') + 1);
            screen += line + L"\n";
        }
    }
    if (console != INVALID_HANDLE_VALUE) {
        CloseHandle(console);
    }
    FreeConsole();
    return screen;
}

void pressEnter(DWORD process)
{
    if (AttachConsole(process) == 0) {
        return;
    }
    HANDLE input =
        CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    INPUT_RECORD keys[2] = {};
    for (int at = 0; at < 2; ++at) {
        keys[at].EventType = KEY_EVENT;
        keys[at].Event.KeyEvent.bKeyDown = at == 0 ? TRUE : FALSE;
        keys[at].Event.KeyEvent.wRepeatCount = 1;
        keys[at].Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
        keys[at].Event.KeyEvent.uChar.UnicodeChar = L'\r';
    }
    DWORD written = 0;
    WriteConsoleInputW(input, keys, 2, &written);
    CloseHandle(input);
    FreeConsole();
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (argc != 2) {
        print(L"Usage: newConsoleRun COMMAND_LINE\n");
        return 1;
    }
    // A console made here and handed on, which the runner leaves before the program runs: the
    // program is then its only process, with the console as its standard handles, as after a
    // double-click.
    FreeConsole();
    AllocConsole();
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE input =
        CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inherited, OPEN_EXISTING, 0, nullptr);
    HANDLE consoleOutput =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inherited, OPEN_EXISTING, 0, nullptr);
    std::wstring commandLine = argv[1];
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = consoleOutput;
    startup.hStdError = consoleOutput;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED,
                       nullptr, nullptr, &startup, &process) == 0) {
        print(L"cannot start the program\n");
        return 1;
    }
    CloseHandle(input);
    CloseHandle(consoleOutput);
    FreeConsole();
    ResumeThread(process.hThread);
    std::wstring last;
    int sameFor = 0;
    bool waited = false;
    for (int tenth = 0; tenth < 600; ++tenth) {
        if (WaitForSingleObject(process.hProcess, 100) == WAIT_OBJECT_0) {
            break;
        }
        const std::wstring screen = screenOf(process.dwProcessId);
        sameFor = !screen.empty() && screen == last ? sameFor + 1 : 0;
        last = screen;
        if (sameFor == 10) {
            print(screen + L"(waits)\n");
            pressEnter(process.dwProcessId);
            waited = true;
            break;
        }
    }
    if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
        print(L"no end\n");
        TerminateProcess(process.hProcess, 1);
        return 1;
    }
    if (!waited) {
        print(L"(ended by itself)\n");
    }
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    print(L"exit " + std::to_wstring(code) + L"\n");
    return 0;
}
