#pragma once
// The five file operations the player reads a song with. The host installs them; the
// player itself never touches files or resources.

#include <cstdint>

namespace xmplayer {

using FileHandle = void*;

// Origins of seekCallback.
inline constexpr int seekFromStart = 0;
inline constexpr int seekFromCurrent = 1;
inline constexpr int seekFromEnd = 2;

// open is given the userData installed with the callbacks and gives none when it fails; the
// handle it gives carries whatever the other four need. read copies up to count bytes from
// the current position and advances it (the player never learns how many came); seek moves
// the position by offset from origin (seekFromStart, seekFromCurrent or seekFromEnd).
struct FileCallbacks {
    FileHandle (*openCallback)(const char* name, void* userData) = nullptr;
    void (*closeCallback)(FileHandle handle) = nullptr;
    void (*readCallback)(void* buffer, std::int32_t count, FileHandle handle) = nullptr;
    void (*seekCallback)(FileHandle handle, std::int64_t offset, int origin) = nullptr;
    std::int64_t (*tellCallback)(FileHandle handle) = nullptr;
    void* userData = nullptr; // not owned; passed to openCallback
};

// Installs the five callbacks and userData when all five are given; when any is missing it
// clears all five. Call it before loadSong, from the host's thread while no song loads.
void setFileCallbacks(decltype(FileCallbacks::openCallback) open,
                      decltype(FileCallbacks::closeCallback) close,
                      decltype(FileCallbacks::readCallback) read,
                      decltype(FileCallbacks::seekCallback) seek,
                      decltype(FileCallbacks::tellCallback) tell, void* userData = nullptr);

// True while all five callbacks are installed.
bool fileCallbacksInstalled();

// The installed callbacks (all none when they are not installed).
const FileCallbacks& installedFileCallbacks();

} // namespace xmplayer
