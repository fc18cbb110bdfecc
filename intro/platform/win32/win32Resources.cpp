// The program's resources are real Windows resources, compiled from the .rc file that
// embed_resources writes: each "TGA" or "XM" entry is a resource of that string type, found
// in the program's own module. The icon is an icon group, which LoadIconA loads for the
// window class; findResource finds only resources of string types.

#include <windows.h>

#include "intro/platform/resources.h"

namespace platform {

bool findResource(const char* type, const char* name, ResourceBytes& bytes)
{
    if (type == nullptr || name == nullptr) {
        return false;
    }
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, name, type);
    if (found == nullptr) {
        return false;
    }
    HGLOBAL loaded = LoadResource(module, found);
    if (loaded == nullptr) {
        return false;
    }
    // A resource stays mapped as long as the module: there is nothing to free.
    const void* data = LockResource(loaded);
    if (data == nullptr) {
        return false;
    }
    bytes.data = static_cast<const std::uint8_t*>(data);
    bytes.size = SizeofResource(module, found);
    return true;
}

} // namespace platform
