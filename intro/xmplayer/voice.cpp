#include "intro/xmplayer/voice.h"


namespace xmplayer {

void clearVoiceTable()
{
    for (int i = 0; i < voiceCount; ++i) {
        voiceTable[i] = Voice{};
        voiceTable[i].index = i;
        voiceTable[i].direction = directionForward;
    }
}

} // namespace xmplayer
