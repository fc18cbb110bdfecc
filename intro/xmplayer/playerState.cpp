#include "intro/xmplayer/playerState.h"

#include "intro/xmplayer/memoryFile.h"
#include "intro/xmplayer/songLoader.h"

namespace xmplayer {

PlayerState thePlayer;

// Starts out cleared, so that no channel is ever without a voice.
PlayerState::PlayerState() : mixKernel(fastestKernel(thisProcessor()))
{
    clearVoiceTable(voices);
    clearChannelTable(channels, voices);
}

// The settings a host keeps in the record, and what a load leaves there. The work itself
// is done by the loader and the memory files, on the parts of the record handed to them.

void setFileCallbacks(decltype(FileCallbacks::openCallback) open, decltype(FileCallbacks::closeCallback) close,
                      decltype(FileCallbacks::readCallback) read, decltype(FileCallbacks::seekCallback) seek,
                      decltype(FileCallbacks::tellCallback) tell, void* userData)
{
    if (open != nullptr && close != nullptr && read != nullptr && seek != nullptr && tell != nullptr) {
        thePlayer.fileCallbacks = FileCallbacks{open, close, read, seek, tell, userData};
    } else {
        thePlayer.fileCallbacks = FileCallbacks{};
    }
}

bool fileCallbacksInstalled()
{
    return thePlayer.fileCallbacks.openCallback != nullptr;
}

const FileCallbacks& installedFileCallbacks()
{
    return thePlayer.fileCallbacks;
}

void useMemoryFiles(MemoryBlockFinder findBlock, void* userData)
{
    thePlayer.memoryBlocks = findBlock != nullptr ? MemoryBlockSource{findBlock, userData} : MemoryBlockSource{};
    thePlayer.fileCallbacks = memoryBlockCallbacks(thePlayer.memoryBlocks);
}

SongPtr loadSong(const char* name, SampleProvider sampleProvider)
{
    return readSong(thePlayer.fileCallbacks, name, sampleProvider, thePlayer.loadError);
}

SongPtr loadSongThrough(const FileCallbacks& callbacks, const char* name, SampleProvider sampleProvider)
{
    return readSong(callbacks, name, sampleProvider, thePlayer.loadError);
}

SongPtr loadSongFromMemory(std::span<const std::uint8_t> bytes, SampleProvider sampleProvider)
{
    return readSongFromMemory(bytes, sampleProvider, thePlayer.loadError);
}

const std::string& loadSongError()
{
    return thePlayer.loadError;
}

bool selectMixKernel(MixKernel kernel)
{
    if (!kernelRuns(kernel, thisProcessor())) {
        return false;
    }
    thePlayer.mixKernel = kernel;
    return true;
}

MixKernel selectedMixKernel()
{
    return thePlayer.mixKernel;
}

} // namespace xmplayer
