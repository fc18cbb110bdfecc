#pragma once
// The sound adapter: the player's seam to a sound device (xmplayer::AudioDevice, which the
// player declares) over the platform's service (platform::SoundOutput, SDL audio or
// wave-out). Where no device opens (as on machines without sound), one line on standard error
// says so, once per run however often the music is started again, and the intro goes on
// without music.

#include <memory>

#include "intro/platform/soundOutput.h"
#include "intro/xmplayer/player.h"

namespace show {

class SoundAdapter : public xmplayer::AudioDevice {
public:
    explicit SoundAdapter(std::unique_ptr<platform::SoundOutput> output);

    bool open(const std::int16_t* ring, std::int32_t frameCount, std::int32_t rate) override;
    void start() override;
    std::uint64_t playPositionBytes() override;
    void reset() override;
    void close() override;
    // The platform's time-critical priority; where the system refuses it the 2 s ring
    // absorbs the delays, so the refusal is not reported.
    void raiseThreadPriority() override;

private:
    std::unique_ptr<platform::SoundOutput> output_;
    bool failureReported_ = false;
};

} // namespace show
