/*
 * Defines the one player record and the functions through which a host sets its file access and
 * mix kernel. Each installer replaces the whole set of callbacks, so of setFileCallbacks and
 * useMemoryFiles the last call counts. Nothing here takes a lock: the calls belong on the host's
 * thread while no song plays.
 */
#include "intro/xmplayer/playerState.h"

#include "intro/xmplayer/memoryFile.h"

namespace xmplayer {

PlayerState thePlayer;

// Starts out cleared, so that no channel is ever without a voice.
PlayerState::PlayerState() : mixKernel(fastestKernel(thisProcessor()))
{
    clearVoiceTable(voices);
    clearChannelTable(channels, voices);
}

// The settings a host keeps in the record.

void setFileCallbacks(decltype(FileCallbacks::openCallback) open,
                      decltype(FileCallbacks::closeCallback) close,
                      decltype(FileCallbacks::readCallback) read,
                      decltype(FileCallbacks::seekCallback) seek,
                      decltype(FileCallbacks::tellCallback) tell, void* userData)
{
    if (open != nullptr && close != nullptr && read != nullptr && seek != nullptr &&
        tell != nullptr) {
        thePlayer.fileCallbacks = FileCallbacks{open, close, read, seek, tell, userData};
    } else {
        thePlayer.fileCallbacks = FileCallbacks{};
    }
}

bool fileCallbacksInstalled()
{
    // One pointer is enough to test after setFileCallbacks, which stores all five or none.
    return thePlayer.fileCallbacks.openCallback != nullptr;
}

const FileCallbacks& installedFileCallbacks()
{
    return thePlayer.fileCallbacks;
}

void useMemoryFiles(MemoryBlockFinder findBlock, void* userData)
{
    // The source goes into the record first, because the callbacks are then built from that stored
    // copy.
    thePlayer.memoryBlocks =
        findBlock != nullptr ? MemoryBlockSource{findBlock, userData} : MemoryBlockSource{};
    thePlayer.fileCallbacks = memoryBlockCallbacks(thePlayer.memoryBlocks);
}

bool selectMixKernel(MixKernel kernel)
{
    // A refused kernel leaves the earlier choice in place.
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
