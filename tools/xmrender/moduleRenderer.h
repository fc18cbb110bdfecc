#pragma once
// Renders an XM module to 16-bit stereo frames at outputRate, through the player's loader
// and its block renderer (the same code that feeds the sound device), into a WAV stream.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "intro/xmplayer/player.h"

namespace xmrender {

// Loads a module held in memory. None when it does not load; error then says why. The bytes
// are not needed after the call.
xmplayer::SongPtr loadModule(const std::vector<std::uint8_t>& module, std::string& error);

// Writes a WAV file of the first frameCount frames of song, from its beginning, into out.
// False when out fails. Not for use while the player plays anything else.
bool renderToWav(xmplayer::Song& song, std::uint32_t frameCount, std::ostream& out);

} // namespace xmrender
