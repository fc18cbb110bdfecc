#include "intro/xmplayer/fadeOut.h"

namespace xmplayer {

void fadeOut(std::int16_t* frames, std::int32_t count, std::int32_t first)
{
    for (std::int32_t k = 0; k < count; ++k) {
        const std::int32_t left = fadeOutFrames - (first + k); // frames of the fade to come
        for (int channel = 0; channel < 2; ++channel) {
            std::int16_t& sample = frames[2 * k + channel];
            // Rounded toward zero: the gain never lifts a sample.
            const int faded = left > 0 ? sample * left / fadeOutFrames : 0;
            sample = static_cast<std::int16_t>(faded);
        }
    }
}

} // namespace xmplayer
