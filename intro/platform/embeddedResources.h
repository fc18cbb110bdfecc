#pragma once
// The table of resources carried by the executable, generated at build time by the CMake
// function embed_resources (cmake/EmbedResources.cmake) for each executable that links the
// platform library. findResource walks it; nothing else needs it.

#include "intro/platform/resources.h"

namespace platform::embedded {

struct ResourceEntry {
    const char* type;
    const char* name;
    const ResourceBytes* bytes;
};

// Ends with an entry whose type is null.
extern const ResourceEntry resourceTable[];

} // namespace platform::embedded
