/*
 * Feeds the player its song from the program's resources: the installed callback looks a name up
 * and hands back pointer and size.
 */
#include "intro/show/songResource.h"

#include <limits>

#include "intro/platform/resources.h"
#include "intro/xmplayer/player.h"

namespace show {

namespace {

bool findSongResource(const char* name, void*, const std::uint8_t*& data, std::int32_t& size)
{
    platform::ResourceBytes bytes;
    // A size beyond the signed 32-bit range counts as not found, since the cast would misstate it.
    if (platform::findResource(songResourceType, name, bytes) &&
        bytes.size <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        data = bytes.data;
        size = static_cast<std::int32_t>(bytes.size);
    } else {
        data = nullptr;
        size = 0;
    }
    return true;
}

} // namespace

void useSongResources()
{
    xmplayer::useMemoryFiles(findSongResource);
}

} // namespace show
