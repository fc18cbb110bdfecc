/*
 * Finds a resource by walking the embedded table from its start to the entry with a null type, so
 * the first match wins.
 */
#include "intro/platform/resources.h"

#include "intro/platform/embeddedResources.h"

namespace platform {

namespace {

char upperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Resource types and names compare as Windows compares them: ignoring the case of ASCII
// letters.
bool sameResourceName(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (upperAscii(*a) != upperAscii(*b)) {
            return false;
        }
    }
    // Equal only if both strings ended together: "ICON" against "ICONS" compares a terminator with
    // 'S'.
    return *a == *b;
}

} // namespace

bool findResource(const char* type, const char* name, ResourceBytes& bytes)
{
    if (type == nullptr || name == nullptr) {
        return false;
    }
    for (const embedded::ResourceEntry* entry = embedded::resourceTable; entry->type != nullptr;
         ++entry) {
        if (sameResourceName(entry->type, type) && sameResourceName(entry->name, name)) {
            // Copies the pointer and size, not the data; a failed search leaves bytes untouched.
            bytes = *entry->bytes;
            return true;
        }
    }
    return false;
}

} // namespace platform
