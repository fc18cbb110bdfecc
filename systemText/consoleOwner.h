#pragma once
// Whether the program has its console to itself. Windows gives a console program started from
// Explorer (a double-click) a console window of its own, which closes the moment the program
// ends, before anyone has read it; started from a prompt or a script, the program shares the
// console of the prompt. Elsewhere a program never has its terminal to itself in this way.

namespace systemtext {

// True when this process is the only one attached to its console (GetConsoleProcessList)
// and its standard input and output are that console, so that a key can be waited for. False
// on other systems.
bool consoleOwnedAlone();

// Waits until the user ends a line on standard input (presses Enter), or the input ends.
void waitForEnter();

} // namespace systemtext
