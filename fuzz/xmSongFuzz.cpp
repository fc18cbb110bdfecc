// Fuzzes the XM player: the input is a whole module, read from memory through MemoryFile as
// the intro reads its resource. A module that loads is rendered through the renderer's
// device-free path for 56 ticks (over a second of the song at 125 BPM) and released with
// freeSong. A refused module is an accepted outcome; anything the sanitizers see is a
// finding.
//
// Each tick is cut to 64 frames, so those ticks take 4 blocks instead of 56: the replay
// meets every row and effect it would, and the mixer still crosses tick, ramp, loop and
// block boundaries. Mixing every frame made one run take several milliseconds under the
// sanitizers, most of it in the mixer.
//
// Byte 58 of the module (the low byte of the version, which the loader does not read) picks
// the sample source: bit 0 set loads the sample data through a SampleProvider instead of
// the file, as a host with its own sample store would.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "intro/xmplayer/memoryFile.h"
#include "intro/xmplayer/replay.h"
#include "intro/xmplayer/songControl.h"
#include "intro/xmplayer/songLoader.h"

namespace {

using namespace xmplayer;

constexpr int renderedBlocks = 4;
constexpr std::int32_t longestTick = 64; // frames
constexpr std::size_t providerSwitchOffset = 58;

// Writes every one of the byteCount bytes, so a buffer smaller than promised shows at once.
void provideSamples(void* buffer, std::int32_t byteCount, int bits, int instrumentIndex, int sampleIndex)
{
    if (byteCount > 0) {
        std::memset(buffer, (bits + instrumentIndex * 3 + sampleIndex) & 0xFF, static_cast<std::size_t>(byteCount));
    }
}

void shortTick(Song& song)
{
    processTick(song);
    song.framesPerTick = std::min(song.framesPerTick, longestTick);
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
