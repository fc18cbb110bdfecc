// The sound output over Windows wave-out: one header describes the whole ring and loops
// over it for ever (WHDR_BEGINLOOP | WHDR_ENDLOOP, the largest loop count), so the device
// plays the ring while the audio thread rewrites the blocks behind the play position. No
// notification is asked for: the position is polled.

#include <atomic>
#include <mutex>

#include <windows.h>

#include <mmsystem.h>

#include "intro/platform/soundOutput.h"
#include "intro/platform/win32/bytePosition.h"

namespace platform {

namespace {

constexpr DWORD bytesPerFrame = 4;

std::string waveOutError(const char* what, MMRESULT result)
{
    char text[MAXERRORLENGTH] = {};
    waveOutGetErrorTextA(result, text, sizeof text);
    return std::string(what) + " (wave-out error " + std::to_string(result) + ": " + text + ")";
}

class Win32SoundOutput final : public SoundOutput {
public:
    ~Win32SoundOutput() override { close(); }

    bool open(const std::int16_t* ring, std::int32_t frameCount, std::int32_t rate) override
    {
        if (device_ != nullptr) {
            return fail("the sound output is open already");
        }
        if (ring == nullptr || frameCount <= 0 || rate <= 0) {
            return fail("no ring to play");
        }

        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 2;
        format.nSamplesPerSec = static_cast<DWORD>(rate);
        format.wBitsPerSample = 16;
        format.nBlockAlign = bytesPerFrame;
        format.nAvgBytesPerSec = format.nSamplesPerSec * bytesPerFrame;
        format.cbSize = 0;
        MMRESULT result = waveOutOpen(&device_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL);
        if (result != MMSYSERR_NOERROR) {
            device_ = nullptr;
            return fail(waveOutError("no sound device", result));
        }

        header_ = WAVEHDR{};
        header_.lpData = reinterpret_cast<LPSTR>(const_cast<std::int16_t*>(ring));
        header_.dwBufferLength = static_cast<DWORD>(frameCount) * bytesPerFrame;
        header_.dwFlags = WHDR_BEGINLOOP | WHDR_ENDLOOP;
        header_.dwLoops = 0xFFFFFFFF;
        result = waveOutPrepareHeader(device_, &header_, sizeof header_);
        if (result != MMSYSERR_NOERROR) {
            waveOutClose(device_);
            device_ = nullptr;
            return fail(waveOutError("the sound buffer was refused", result));
        }
        position_.store(0);
        return true;
    }

    void start() override
    {
        if (device_ == nullptr) {
            return;
        }
        // A reset leaves the header marked done; written again it plays the ring from its
        // first frame.
        header_.dwFlags = (header_.dwFlags & WHDR_PREPARED) | WHDR_BEGINLOOP | WHDR_ENDLOOP;
        header_.dwLoops = 0xFFFFFFFF;
        waveOutWrite(device_, &header_, sizeof header_);
    }

    std::uint64_t playPositionBytes() override
    {
        std::lock_guard<std::mutex> lock(positionLock_);
        if (device_ == nullptr) {
            return position_.load();
        }
        MMTIME time{};
        time.wType = TIME_BYTES;
        if (waveOutGetPosition(device_, &time, sizeof time) != MMSYSERR_NOERROR) {
            return position_.load();
        }
        // A device may answer in another unit than the one asked for.
        std::uint32_t reported = time.u.cb;
        if (time.wType == TIME_SAMPLES) {
            reported = time.u.sample * bytesPerFrame;
        } else if (time.wType != TIME_BYTES) {
            return position_.load();
        }
        const std::uint64_t position = win32::extendBytePosition(position_.load(), reported);
        position_.store(position);
        return position;
    }

    void reset() override
    {
        if (device_ == nullptr) {
            return;
        }
        std::lock_guard<std::mutex> lock(positionLock_);
        waveOutReset(device_);
        position_.store(0);
    }

    void close() override
    {
        if (device_ == nullptr) {
            return;
        }
        std::lock_guard<std::mutex> lock(positionLock_);
        waveOutReset(device_); // returns the looping buffer, so that it can be unprepared
        waveOutUnprepareHeader(device_, &header_, sizeof header_);
        waveOutClose(device_);
        device_ = nullptr;
    }

    const std::string& lastError() const override { return lastError_; }

private:
    bool fail(const std::string& reason)
    {
        lastError_ = reason;
        return false;
    }

    HWAVEOUT device_ = nullptr;
    WAVEHDR header_{};
    // The wave-out counter is extended to 64 bits against the last answer; the lock keeps
    // two threads asking at once from extending against the same old value.
    std::mutex positionLock_;
    std::atomic<std::uint64_t> position_{0};
    std::string lastError_;
};

} // namespace

std::unique_ptr<SoundOutput> createSoundOutput()
{
    return std::make_unique<Win32SoundOutput>();
}

} // namespace platform
