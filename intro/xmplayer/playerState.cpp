#include "intro/xmplayer/playerState.h"

namespace xmplayer {

PlayerState thePlayer;

// Starts out cleared, so that no channel is ever without a voice.
PlayerState::PlayerState() : mixKernel(fastestKernel(thisProcessor()))
{
    clearVoiceTable();
    clearChannelTable();
}

} // namespace xmplayer
