#pragma once
// The program's own resources (pictures, the song, the icon), carried inside the executable:
// embedded at build time, never read from disk.

#include <cstddef>
#include <cstdint>

namespace platform {

struct ResourceBytes {
    const std::uint8_t* data = nullptr; // valid for the whole run
    std::size_t size = 0;
};

// The resource of that type ("TGA", "XM", "ICON") and name; false when there is none.
bool findResource(const char* type, const char* name, ResourceBytes& bytes);

} // namespace platform
