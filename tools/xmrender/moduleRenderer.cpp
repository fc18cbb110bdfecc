#include "tools/xmrender/moduleRenderer.h"

#include <algorithm>

#include "intro/xmplayer/memoryFile.h"
#include "intro/xmplayer/playerSettings.h"
#include "intro/xmplayer/songControl.h"
#include "intro/xmplayer/songLoader.h"
#include "tools/xmrender/wavWriter.h"

namespace xmrender {

namespace {

const std::vector<std::uint8_t>* moduleBytes = nullptr;

void installCallbacks()
{
    using namespace xmplayer;
    setFileCallbacks(
        [](const char*) -> FileHandle {
            return openMemoryFile(moduleBytes->data(), static_cast<std::int32_t>(moduleBytes->size()));
        },
        [](FileHandle handle) { closeMemoryFile(static_cast<MemoryFile*>(handle)); },
        [](void* buffer, std::int32_t count, FileHandle handle) {
            readMemoryFile(buffer, count, *static_cast<MemoryFile*>(handle));
        },
        [](FileHandle handle, std::int64_t offset, int origin) {
            seekMemoryFile(*static_cast<MemoryFile*>(handle), offset, origin);
        },
        [](FileHandle handle) -> std::int64_t { return tellMemoryFile(*static_cast<MemoryFile*>(handle)); });
}

} // namespace

RenderResult renderModuleToWav(const std::vector<std::uint8_t>& module, std::uint32_t frameCount)
{
    using namespace xmplayer;
    RenderResult result;
    if (module.size() > 0x7FFFFFFF) {
        result.error = "the module is larger than 2 GB";
        return result;
    }
    moduleBytes = &module;
    installCallbacks();
    SongPtr song = loadSong("module");
    moduleBytes = nullptr;
    if (!song) {
        result.error = loadSongError();
        return result;
    }
    result.loaded = true;
    result.wav = wavHeader(frameCount, static_cast<std::uint32_t>(outputRate));
    result.wav.reserve(result.wav.size() + static_cast<std::size_t>(frameCount) * 4);
    beginRendering(song.get());
    for (std::uint32_t done = 0; done < frameCount;) {
        const std::int16_t* block = renderBlock();
        const std::uint32_t n = std::min<std::uint32_t>(blockFrames, frameCount - done);
        appendFrames(result.wav, block, n);
        done += n;
    }
    freeSong(std::move(song));
    return result;
}

} // namespace xmrender
