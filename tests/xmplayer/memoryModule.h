#pragma once
// Loads a module built in code (XmWriter) through the player's file callbacks, over a
// MemoryFile as the intro does with its resource.

#include <cstdint>
#include <string>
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
    xmplayer::useMemoryFiles([](const char* name, const std::uint8_t*& data, std::int32_t& size) {
        if (std::string(name) == "missing") {
            return false;
        }
        data = moduleBytes().data();
        size = static_cast<std::int32_t>(moduleBytes().size());
        return true;
    });
}

inline xmplayer::SongPtr loadModule(const std::vector<std::uint8_t>& bytes,
                                    xmplayer::SampleProvider provider = nullptr)
{
    moduleBytes() = bytes;
    installMemoryCallbacks();
    return xmplayer::loadSong("XMFILE", provider);
}

} // namespace testing_support
