// Fuzzes the XM player: the input is a whole module, read from memory through MemoryFile as
// the intro reads its resource. A module that loads is rendered through the renderer's
// device-free path for 2 blocks and released with freeSong. A refused module is an accepted
// outcome; anything the sanitizers see is a finding.
//
// Each tick lasts 32 to 64 frames, so the 2 blocks hold 28 to 55 ticks, 5 to 9 rows at speed
// 6 and a row every tick at speed 1: the replay meets the rows and effects it would, and the
// mixer still crosses tick, ramp, loop and block boundaries. A run's cost goes with its
// ticks, each of them a pass over every channel and voice: the 882-frame ticks of 125 BPM
// mixed in full took several milliseconds under the sanitizers, and the 3-frame ticks of a
// tempo near 32767 made over a thousand ticks of a run.
//
// Byte 58 of the module (the low byte of the version, which the loader does not read) picks
// the sample source: bit 0 set loads the sample data through a SampleProvider instead of
// the file, as a host with its own sample store would.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "intro/xmplayer/player.h"
#include "intro/xmplayer/replay.h"

namespace {

using namespace xmplayer;

constexpr int renderedBlocks = 2;
constexpr std::int32_t longestTick = 64;  // frames
constexpr std::int32_t shortestTick = 32; // frames
constexpr std::size_t providerSwitchOffset = 58;

// Writes every one of the byteCount bytes, so a buffer smaller than promised shows at once.
void provideSamples(void* buffer, std::int32_t byteCount, int bits, int instrumentIndex,
                    int sampleIndex)
{
    if (byteCount > 0) {
        std::memset(buffer, (bits + instrumentIndex * 3 + sampleIndex) & 0xFF,
                    static_cast<std::size_t>(byteCount));
    }
}

void shortTick(Song& song)
{
    processTick(song);
    song.framesPerTick = std::clamp(song.framesPerTick, shortestTick, longestTick);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const bool useProvider = size > providerSwitchOffset && (data[providerSwitchOffset] & 1) != 0;
    SongPtr song = loadSongFromMemory({data, size}, useProvider ? provideSamples : nullptr);
    if (song) {
        song->tickRoutine = shortTick;
        if (beginRendering(song.get())) {
            for (int block = 0; block < renderedBlocks; ++block) {
                renderBlock();
            }
        }
        freeSong(std::move(song));
    }
    return 0;
}
