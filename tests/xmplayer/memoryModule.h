#pragma once
// Modules built in code (XmWriter) load from memory; installMemoryCallbacks puts memory
// files over one module as the player's file callbacks, as the intro does with its resource.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "intro/xmplayer/player.h"

namespace testing_support {

inline xmplayer::SongPtr loadModule(std::span<const std::uint8_t> bytes,
                                    xmplayer::SampleProvider provider = nullptr)
{
    return xmplayer::loadSongFromMemory(bytes, provider);
}

// The name "XMFILE" opens module (none: an empty file), which must outlive the callbacks;
// every other name opens nothing.
inline void installMemoryCallbacks(const std::vector<std::uint8_t>* module = nullptr)
{
    xmplayer::useMemoryFiles(
        [](const char* name, void* userData, const std::uint8_t*& data, std::int32_t& size) {
            if (std::string(name) != "XMFILE") {
                return false;
            }
            const auto* bytes = static_cast<const std::vector<std::uint8_t>*>(userData);
            data = bytes != nullptr ? bytes->data() : nullptr;
            size = bytes != nullptr ? static_cast<std::int32_t>(bytes->size()) : 0;
            return true;
        },
        const_cast<std::vector<std::uint8_t>*>(module));
}

} // namespace testing_support
