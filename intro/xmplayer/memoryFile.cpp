/*
 * Presents blocks of bytes as files, with a heap-allocated cursor as the handle. Opening asks the
 * source's finder for a block by name, and the thin adapters below cast the handle back for
 * reading, seeking, telling and closing. The bytes are not copied, so a block must stay alive
 * until its file is closed.
 */
#include "intro/xmplayer/memoryFile.h"

#include <algorithm>
#include <cstring>

namespace xmplayer {

MemoryFile* openMemoryFile(const std::uint8_t* data, std::int32_t size)
{
    auto* file = new MemoryFile;
    file->data = data;
    // Null data counts as size 0, so a read never reaches the pointer.
    file->size = (data != nullptr && size > 0) ? size : 0;
    return file;
}

void closeMemoryFile(MemoryFile* file)
{
    delete file;
}

void readMemoryFile(void* buffer, std::int32_t count, MemoryFile& file)
{
    if (buffer == nullptr || count <= 0) {
        return;
    }
    const std::int32_t available = file.size - file.position;
    // At position 90 of 100, a read of 20 copies 10 bytes and leaves the rest of the buffer
    // untouched.
    const std::int32_t n = std::min(count, available);
    if (n > 0) {
        std::memcpy(buffer, file.data + file.position, static_cast<std::size_t>(n));
        file.position += n;
    }
}

void seekMemoryFile(MemoryFile& file, std::int64_t offset, int origin)
{
    std::int64_t target = file.position;
    switch (origin) {
    case seekFromStart:
        target = offset;
        break;
    case seekFromCurrent:
        target = static_cast<std::int64_t>(file.position) + offset;
        break;
    case seekFromEnd:
        target = static_cast<std::int64_t>(file.size) + offset;
        break;
    default:
        break;
    }
    // Clamping in 64 bits before narrowing keeps the position within 0..size, which the read
    // relies on. With size 100, an offset of -4 from the end gives 96.
    file.position = static_cast<std::int32_t>(std::clamp<std::int64_t>(target, 0, file.size));
}

std::int32_t tellMemoryFile(const MemoryFile& file)
{
    return file.position;
}

namespace {

FileHandle openFoundBlock(const char* name, void* userData)
{
    const auto* source = static_cast<const MemoryBlockSource*>(userData);
    const std::uint8_t* data = nullptr;
    std::int32_t size = 0;
    if (source == nullptr || source->findBlock == nullptr || name == nullptr ||
        !source->findBlock(name, source->userData, data, size)) {
        // A null handle reports the failed open; nothing has been allocated yet.
        return nullptr;
    }
    return openMemoryFile(data, size);
}

void closeFile(FileHandle handle)
{
    closeMemoryFile(static_cast<MemoryFile*>(handle));
}

void readFile(void* buffer, std::int32_t count, FileHandle handle)
{
    readMemoryFile(buffer, count, *static_cast<MemoryFile*>(handle));
}

void seekFile(FileHandle handle, std::int64_t offset, int origin)
{
    seekMemoryFile(*static_cast<MemoryFile*>(handle), offset, origin);
}

std::int64_t tellFile(FileHandle handle)
{
    return tellMemoryFile(*static_cast<MemoryFile*>(handle));
}

} // namespace

FileCallbacks memoryBlockCallbacks(MemoryBlockSource& source)
{
    if (source.findBlock == nullptr) {
        return FileCallbacks{};
    }
    // The source's address becomes the user data that openFoundBlock casts back.
    return FileCallbacks{openFoundBlock, closeFile, readFile, seekFile, tellFile, &source};
}

} // namespace xmplayer
