#pragma once
// OpenGL functions beyond version 1.1, found at run time: the system's OpenGL library
// exports only 1.1 on Windows, and an extension's entry points belong to the context.

namespace platform {

using GlProcedure = void (*)();

// The entry point called name for the current rendering context, or nullptr when the
// driver has none. A found entry point is usable only when the driver also names its
// extension. Window thread, with a context current.
GlProcedure findGlProcedure(const char* name);

} // namespace platform
