#pragma once
// The XM loader behind loadSong, loadSongThrough and loadSongFromMemory (player.h): reads a
// module through the given file callbacks and converts it to a Song. It keeps no state of
// its own; why a module was refused goes to the caller's error text.

#include <cstdint>
#include <span>
#include <string>

#include "intro/xmplayer/player.h"

namespace xmplayer {

// Reads the module that callbacks open under name, as loadSong describes. error is cleared,
// and says why when none is returned.
SongPtr readSong(const FileCallbacks& callbacks, const char* name, SampleProvider sampleProvider,
                 std::string& error);

// readSong over the bytes of one module in memory, as loadSongFromMemory describes.
SongPtr readSongFromMemory(std::span<const std::uint8_t> bytes, SampleProvider sampleProvider,
                           std::string& error);

} // namespace xmplayer
