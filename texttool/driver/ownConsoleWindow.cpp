/*
 * Keeps a console that belongs to this run alone open by printing a hint and waiting for Enter; in
 * a shared console it returns at once.
 */
#include "texttool/driver/ownConsoleWindow.h"

#include "systemText/consoleOwner.h"
#include "texttool/base/console.h"

namespace quillmark {

void holdOwnConsoleWindow()
{
    if (!systemtext::consoleOwnedAlone()) {
        return;
    }
    printLine(
        "Quillmark is a command-line tool: type cmd in Explorer's address bar to open a prompt in this "
        "folder. Press Enter to close.");
    systemtext::waitForEnter();
}

} // namespace quillmark
