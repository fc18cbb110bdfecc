#pragma once
// Renders an XM module held in memory to 16-bit stereo frames at outputRate, through the
// player's loader and its block renderer (the same code that feeds the sound device).

#include <cstdint>
#include <string>
#include <vector>

namespace xmrender {

struct RenderResult {
    bool loaded = false;
    std::string error;                // why the module did not load
    std::vector<std::uint8_t> wav;    // the whole WAV file when loaded
};

// Loads module (installing file callbacks over it) and renders its first frameCount frames
// into a WAV file image. Not for use while the player plays anything else.
RenderResult renderModuleToWav(const std::vector<std::uint8_t>& module, std::uint32_t frameCount);

} // namespace xmrender
