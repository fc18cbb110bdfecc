#pragma once
// The song comes from the program's own resources: the resource "XMFILE" of type "XM",
// read through the player's memory files.

namespace show {

inline constexpr const char* songName = "XMFILE";
inline constexpr const char* songResourceType = "XM";

// Installs the player's file callbacks over the program's "XM" resources. A name with no
// resource still opens, as an empty file, which the loader then refuses.
void useSongResources();

} // namespace show
