#pragma once
// Memory files as file callbacks: what useMemoryFiles installs and what loadSongFromMemory
// reads through (player.h).

#include "intro/xmplayer/player.h"

namespace xmplayer {

// The five file operations over memory files, opening a name through source's finder; source
// is their user data and must outlive them. A source without a finder gives no callbacks.
FileCallbacks memoryBlockCallbacks(MemoryBlockSource& source);

} // namespace xmplayer
