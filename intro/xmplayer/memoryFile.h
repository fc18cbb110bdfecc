#pragma once
// A read-only file over a block of bytes in memory (the intro's module resource): the five
// file operations the player reads a song with, so that a module carried inside the
// program loads like one on disk.

#include <cstdint>
#include <span>

#include "intro/xmplayer/fileCallbacks.h"
#include "intro/xmplayer/song.h"

namespace xmplayer {

struct MemoryFile {
    std::int32_t size = 0;
    std::int32_t position = 0;      // always 0..size
    const std::uint8_t* data = nullptr; // not owned; size bytes
};

// Creates a MemoryFile over size bytes at data (none and 0 give an empty file). The caller
// releases it with closeMemoryFile; the bytes must outlive it.
MemoryFile* openMemoryFile(const std::uint8_t* data, std::int32_t size);
void closeMemoryFile(MemoryFile* file);

// Copies up to count bytes from the position into buffer and advances the position; at the
// end fewer (or no) bytes come and the rest of buffer is left as it was.
void readMemoryFile(void* buffer, std::int32_t count, MemoryFile& file);

// origin seekFromStart, seekFromCurrent or seekFromEnd; any other origin leaves the position.
// The result is limited to 0..size.
void seekMemoryFile(MemoryFile& file, std::int64_t offset, int origin);

std::int32_t tellMemoryFile(const MemoryFile& file);

// Finds the bytes a file name stands for (the intro's embedded module, a test's module);
// false when the name stands for nothing. userData is what useMemoryFiles was given. The
// bytes must outlive every file opened on them.
using MemoryBlockFinder = bool (*)(const char* name, void* userData, const std::uint8_t*& data,
                                   std::int32_t& size);

// A finder with its user data, as useMemoryFiles keeps it.
struct MemoryBlockSource {
    MemoryBlockFinder findBlock = nullptr;
    void* userData = nullptr; // not owned
};

// Installs the five operations above as the player's file callbacks (setFileCallbacks):
// opening a name asks findBlock(name, userData, ...) for its bytes and fails when it finds
// none. A findBlock of none clears the callbacks. Host's thread, while no song loads.
void useMemoryFiles(MemoryBlockFinder findBlock, void* userData = nullptr);

// Loads the module held in bytes as loadSong does, with sampleProvider (none for the file's
// own sample data), through memory files of its own: the installed file callbacks are
// neither used nor changed. None, with loadSongError saying why, when the module is refused
// or larger than 2 GB. The bytes are not needed after the call. Host's thread.
SongPtr loadSongFromMemory(std::span<const std::uint8_t> bytes, SampleProvider sampleProvider = nullptr);

} // namespace xmplayer
