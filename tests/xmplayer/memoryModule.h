#pragma once
// Loads a module built in code (XmWriter) through the player's file callbacks, over a
// MemoryFile as the intro does with its resource.

#include <cstdint>
#include <vector>

#include "intro/xmplayer/memoryFile.h"
#include "intro/xmplayer/songLoader.h"

namespace testing_support {

// The bytes every open by the installed callbacks reads; the name "missing" opens nothing.
inline std::vector<std::uint8_t>& moduleBytes()
{
    static std::vector<std::uint8_t> bytes;
    return bytes;
}

inline void installMemoryCallbacks()
{
    using namespace xmplayer;
    setFileCallbacks(
        [](const char* name) -> FileHandle {
            if (std::string(name) == "missing") {
                return nullptr;
            }
            return openMemoryFile(moduleBytes().data(), static_cast<std::int32_t>(moduleBytes().size()));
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

inline xmplayer::SongPtr loadModule(const std::vector<std::uint8_t>& bytes,
                                    xmplayer::SampleProvider provider = nullptr)
{
    moduleBytes() = bytes;
    installMemoryCallbacks();
    return xmplayer::loadSong("XMFILE", provider);
}

} // namespace testing_support
