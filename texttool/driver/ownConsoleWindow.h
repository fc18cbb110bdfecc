#pragma once
// Started with a double-click in Explorer, quillmark.exe runs in a console window of its own
// that closes as soon as the run ends, taking the usage with it before anyone could read it.

namespace quillmark {

// When the run has its console to itself, says in one line what the program is and how to
// open a prompt in its folder, and waits for Enter; otherwise does nothing.
void holdOwnConsoleWindow();

} // namespace quillmark
