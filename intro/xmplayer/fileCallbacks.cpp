/*
 * Holds the host's file operations in the shared player state as an all-or-nothing set, which is
 * why testing the open callback alone answers for all five.
 */
#include "intro/xmplayer/player.h"

#include "intro/xmplayer/playerState.h"

namespace xmplayer {

void setFileCallbacks(decltype(FileCallbacks::openCallback) open, decltype(FileCallbacks::closeCallback) close,
                      decltype(FileCallbacks::readCallback) read, decltype(FileCallbacks::seekCallback) seek,
                      decltype(FileCallbacks::tellCallback) tell, void* userData)
{
    if (open != nullptr && close != nullptr && read != nullptr && seek != nullptr && tell != nullptr) {
        thePlayer.fileCallbacks = FileCallbacks{open, close, read, seek, tell, userData};
    } else {
        // An incomplete set also drops the callbacks and user data installed before it.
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

} // namespace xmplayer
