/*
 * Resets the voice table so that index equals the slot again, which partnerOf relies on.
 */
#include "intro/xmplayer/voice.h"

#include "intro/xmplayer/playerState.h"

namespace xmplayer {

void clearVoiceTable()
{
    for (int i = 0; i < voiceCount; ++i) {
        thePlayer.voices[i] = Voice{};
        thePlayer.voices[i].index = i;
        thePlayer.voices[i].direction = directionForward;
    }
}

} // namespace xmplayer
