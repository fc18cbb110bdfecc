/*
 * Hands a module's bytes to the player's loader, and renders a loaded song into a WAV stream: the
 * header first, then blocks gathered in a buffer that is written out whenever it is full. The
 * blocks come from renderBlock, which is given no song and so relies on the beginRendering call
 * before it.
 */
#include "tools/xmrender/moduleRenderer.h"

#include <algorithm>

#include "fileformat/wavWriter.h"
#include "intro/xmplayer/player.h"

namespace xmrender {

namespace {

// Blocks are collected into about 256 KB before they are written.
constexpr std::uint32_t blocksPerWrite = 64;

bool writeBytes(std::ostream& out, const std::vector<std::uint8_t>& bytes)
{
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

xmplayer::SongPtr loadModule(const std::vector<std::uint8_t>& module, std::string& error)
{
    xmplayer::SongPtr song = xmplayer::loadSongFromMemory(module);
    if (!song) {
        error = xmplayer::loadSongError();
    }
    return song;
}

bool renderToWav(xmplayer::Song& song, std::uint32_t frameCount, std::ostream& out)
{
    using namespace xmplayer;
    using namespace fileformat;
    if (!writeBytes(out, wavHeader(frameCount, static_cast<std::uint32_t>(outputRate)))) {
        return false;
    }
    beginRendering(&song);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(blocksPerWrite) * blockFrames * bytesPerFrame);
    bool written = true;
    for (std::uint32_t done = 0; done < frameCount && written;) {
        // The last block is cut to the frames still wanted, so the data matches the count given to
        // the header.
        const std::uint32_t n = std::min<std::uint32_t>(blockFrames, frameCount - done);
        appendFrames(bytes, renderBlock(), n);
        done += n;
        if (bytes.size() >=
                static_cast<std::size_t>(blocksPerWrite) * blockFrames * bytesPerFrame ||
            done == frameCount) {
            // A failed write ends the loop through written, and stopSong still runs.
            written = writeBytes(out, bytes);
            bytes.clear();
        }
    }
    stopSong(&song);
    return written;
}

} // namespace xmrender
