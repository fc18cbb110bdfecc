#include "intro/xmplayer/playerState.h"

namespace xmplayer {

PlayerState thePlayer;
std::array<ChannelState, maxChannels>& channelTable = thePlayer.channels;
std::array<Voice, voiceCount>& voiceTable = thePlayer.voices;

// Starts out cleared, so that no channel is ever without a voice.
PlayerState::PlayerState()
{
    clearVoiceTable();
    clearChannelTable();
}

} // namespace xmplayer
