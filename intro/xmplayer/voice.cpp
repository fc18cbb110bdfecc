#include "intro/xmplayer/voice.h"

namespace xmplayer {

void clearVoiceTable(VoiceTable& voices)
{
    for (int i = 0; i < voiceCount; ++i) {
        voices[i] = Voice{};
        voices[i].index = i;
        voices[i].direction = directionForward;
    }
}

} // namespace xmplayer
