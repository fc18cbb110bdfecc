#pragma once
// The intro's music for a recording: the same song and control operations as in the show,
// but no sound device and no audio thread. The song is rendered through the player's block
// renderer, 735 frames (1/60 s at 44100 Hz) for each drawn frame, silence while it is
// stopped, into a 16-bit stereo WAV file. Stopping fades the sound out as the show does
// (player.h), in the first frames after the stop.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "intro/show/music.h"
#include "intro/xmplayer/player.h"

namespace recording {

inline constexpr std::uint32_t audioFramesPerVideoFrame = 735;

class RecordedMusic : public show::Music {
public:
    RecordedMusic();
    ~RecordedMusic() override;

    // Starts the WAV file; false with error set when it cannot be made.
    bool openWav(const std::string& path, std::string& error);
    // Appends the music of one drawn frame.
    bool appendVideoFrame();
    // Completes the WAV header; false when the file could not be written.
    bool closeWav();

    bool load() override;
    void start() override;
    void stop() override;
    void reload() override;
    void free() override;

private:
    void pull(std::int16_t* out, std::uint32_t frames);

    xmplayer::SongPtr song_;
    bool playing_ = false;
    const std::int16_t* block_ = nullptr;
    std::uint32_t blockUsed_ = 0;
    std::FILE* wav_ = nullptr;
    std::uint32_t framesWritten_ = 0;
    bool writeFailed_ = false;
    std::vector<std::int16_t> frame_;
    std::vector<std::int16_t> fadeTail_; // the faded end of a stopped song, still to be written
};

} // namespace recording
