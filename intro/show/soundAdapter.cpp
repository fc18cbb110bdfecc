/*
 * Passes the player's device calls on to the platform output it owns, and turns a failed open into
 * one message and a false result. An open must have succeeded before start, playPositionBytes,
 * reset or close, which use the output directly.
 */
#include "intro/show/soundAdapter.h"

#include <cstdio>

#include "intro/platform/threadPriority.h"

namespace show {

SoundAdapter::SoundAdapter(std::unique_ptr<platform::SoundOutput> output)
    : output_(std::move(output))
{
}

bool SoundAdapter::open(const std::int16_t* ring, std::int32_t frameCount, std::int32_t rate)
{
    if (output_ != nullptr && output_->open(ring, frameCount, rate)) {
        return true;
    }
    if (!failureReported_) {
        failureReported_ = true;
        // With no output object the reason stays empty, and the message falls back to its fixed
        // text.
        const std::string reason = output_ != nullptr ? output_->lastError() : std::string();
        std::fprintf(stderr, "lumivane: no music (%s)\n",
                     reason.empty() ? "no sound device" : reason.c_str());
        std::fflush(stderr);
    }
    return false;
}

void SoundAdapter::start()
{
    output_->start();
}

std::uint64_t SoundAdapter::playPositionBytes()
{
    return output_->playPositionBytes();
}

void SoundAdapter::reset()
{
    output_->reset();
}

void SoundAdapter::close()
{
    output_->close();
}

void SoundAdapter::raiseThreadPriority()
{
    platform::raiseCurrentThreadPriority();
}

} // namespace show
