// The sound output over SDL audio. SDL asks for sound through a callback on its own thread;
// the callback copies the next bytes of the ring, wrapping at its end, and counts them in a
// 64-bit atomic counter, which is the play position. Asking for 1024 frames a callback (a
// power of two) and no allowed changes lets SDL convert to whatever the hardware takes, so
// the ring is always 16-bit little-endian stereo at the given rate.

#include <algorithm>
#include <atomic>
#include <cstring>

#include <SDL.h>

#include "intro/platform/sdl/quietStandardError.h"
#include "intro/platform/soundOutput.h"

namespace platform {

namespace {

constexpr int framesPerCallback = 1024;
constexpr std::uint32_t bytesPerFrame = 4;

class SdlSoundOutput final : public SoundOutput {
public:
    ~SdlSoundOutput() override { close(); }

    bool open(const std::int16_t* ring, std::int32_t frameCount, std::int32_t rate) override
    {
        if (device_ != 0) {
            return fail("the sound output is open already");
        }
        if (ring == nullptr || frameCount <= 0 || rate <= 0) {
            return fail("no ring to play");
        }
        // libasound's own lines about a missing card stay off the console (quietStandardError.h).
        const sdl::QuietStandardError quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return fail(std::string("no audio: ") + SDL_GetError());
        }
        ring_ = reinterpret_cast<const std::uint8_t*>(ring);
        ringBytes_ = static_cast<std::uint64_t>(frameCount) * bytesPerFrame;
        position_.store(0);

        SDL_AudioSpec wanted{};
        wanted.freq = rate;
        wanted.format = AUDIO_S16LSB;
        wanted.channels = 2;
        wanted.samples = framesPerCallback;
        wanted.callback = &SdlSoundOutput::fill;
        wanted.userdata = this;
        SDL_AudioSpec granted{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &granted, 0);
        if (device_ == 0) {
            fail(std::string("no sound device: ") + SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        return true; // a newly opened device is paused
    }

    void start() override
    {
        if (device_ != 0) {
            SDL_PauseAudioDevice(device_, 0);
        }
    }

    std::uint64_t playPositionBytes() override { return position_.load(std::memory_order_acquire); }

    void reset() override
    {
        if (device_ == 0) {
            return;
        }
        SDL_PauseAudioDevice(device_, 1);
        // The lock waits for a callback still running, so none counts past the reset.
        SDL_LockAudioDevice(device_);
        position_.store(0, std::memory_order_release);
        SDL_UnlockAudioDevice(device_);
    }

    void close() override
    {
        if (device_ == 0) {
            return;
        }
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device_ = 0;
        ring_ = nullptr;
    }

    const std::string& lastError() const override { return lastError_; }

private:
    bool fail(const std::string& reason)
    {
        lastError_ = reason;
        return false;
    }

    // Runs on SDL's audio thread: no allocation, no locks.
    static void SDLCALL fill(void* user, Uint8* stream, int length)
    {
        auto* self = static_cast<SdlSoundOutput*>(user);
        const std::uint64_t position = self->position_.load(std::memory_order_relaxed);
        std::uint64_t offset = position % self->ringBytes_;
        std::uint64_t left = static_cast<std::uint64_t>(length);
        while (left > 0) {
            const std::uint64_t chunk = std::min(left, self->ringBytes_ - offset);
            std::memcpy(stream, self->ring_ + offset, chunk);
            stream += chunk;
            left -= chunk;
            offset = 0;
        }
        self->position_.store(position + static_cast<std::uint64_t>(length),
                              std::memory_order_release);
    }

    SDL_AudioDeviceID device_ = 0;
    const std::uint8_t* ring_ = nullptr;
    std::uint64_t ringBytes_ = 0;
    std::atomic<std::uint64_t> position_{0};
    std::string lastError_;
};

} // namespace

std::unique_ptr<SoundOutput> createSoundOutput()
{
    return std::make_unique<SdlSoundOutput>();
}

} // namespace platform
