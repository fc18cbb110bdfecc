/*
 * Renders the song in step with the drawn frames instead of in real time, and stores it as WAV.
 * Each appendVideoFrame call yields 735 stereo frames: from the renderer while the song plays,
 * otherwise from what is left of the fade and then zeros. openWav writes a header for 0 frames and
 * closeWav overwrites it with the real count, so the file is complete only after closeWav.
 */
#include "intro/recording/recordedMusic.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "intro/fileformat/wavWriter.h"
#include "intro/show/songResource.h"
#include "intro/xmplayer/hostServices.h"
#include "intro/xmplayer/outputFormat.h"
#include "systemText/filePaths.h"

namespace show {

RecordedMusic::RecordedMusic() : frame_(audioFramesPerVideoFrame * 2)
{
    useSongResources();
}

RecordedMusic::~RecordedMusic()
{
    free();
    // closeWav clears wav_, so this closes just a file left unfinished, whose header still says 0
    // frames.
    if (wav_ != nullptr) {
        std::fclose(wav_);
    }
}

bool RecordedMusic::openWav(const std::string& path, std::string& error)
{
    wav_ = systemtext::openFile(path, "wb");
    if (wav_ == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const auto header = fileformat::wavHeader(0, static_cast<std::uint32_t>(xmplayer::outputRate));
    // A short write does not change the return value here: writeFailed_ stays set, and
    // appendVideoFrame and closeWav then return false.
    writeFailed_ = std::fwrite(header.data(), 1, header.size(), wav_) != header.size();
    return true;
}

bool RecordedMusic::appendVideoFrame()
{
    if (playing_) {
        pull(frame_.data(), audioFramesPerVideoFrame);
    } else {
        std::fill(frame_.begin(), frame_.end(), std::int16_t{0});
        // A fade longer than one video frame spreads over several calls: a tail of 2000 samples
        // gives 1470 now, then 530 followed by silence.
        const std::size_t faded = std::min(fadeTail_.size(), frame_.size());
        std::copy(fadeTail_.begin(), fadeTail_.begin() + static_cast<std::ptrdiff_t>(faded),
                  frame_.begin());
        fadeTail_.erase(fadeTail_.begin(), fadeTail_.begin() + static_cast<std::ptrdiff_t>(faded));
    }
    if (wav_ == nullptr) {
        return true;
    }
    std::vector<std::uint8_t> bytes;
    fileformat::appendFrames(bytes, frame_.data(), audioFramesPerVideoFrame);
    writeFailed_ = writeFailed_ || std::fwrite(bytes.data(), 1, bytes.size(), wav_) != bytes.size();
    framesWritten_ += audioFramesPerVideoFrame;
    return !writeFailed_;
}

bool RecordedMusic::closeWav()
{
    if (wav_ == nullptr) {
        return true;
    }
    const auto header =
        fileformat::wavHeader(framesWritten_, static_cast<std::uint32_t>(xmplayer::outputRate));
    bool good = !writeFailed_ && std::fseek(wav_, 0, SEEK_SET) == 0 &&
                std::fwrite(header.data(), 1, header.size(), wav_) == header.size();
    good = std::fclose(wav_) == 0 && good;
    wav_ = nullptr;
    return good;
}

// The block renderer gives whole blocks; a video frame takes part of one and the rest waits.
void RecordedMusic::pull(std::int16_t* out, std::uint32_t frames)
{
    while (frames > 0) {
        if (block_ == nullptr || blockUsed_ == static_cast<std::uint32_t>(xmplayer::blockFrames)) {
            block_ = xmplayer::renderBlock();
            blockUsed_ = 0;
            // Without a block the rest of the request becomes silence, and the next call asks the
            // renderer again.
            if (block_ == nullptr) {
                std::fill(out, out + 2 * frames, std::int16_t{0});
                return;
            }
        }
        const std::uint32_t n =
            std::min(frames, static_cast<std::uint32_t>(xmplayer::blockFrames) - blockUsed_);
        std::copy(block_ + 2 * blockUsed_, block_ + 2 * (blockUsed_ + n), out);
        blockUsed_ += n;
        out += 2 * n;
        frames -= n;
    }
}

bool RecordedMusic::load()
{
    song_ = xmplayer::loadSong(songName);
    return song_ != nullptr;
}

void RecordedMusic::start()
{
    playing_ = xmplayer::beginRendering(song_.get());
    block_ = nullptr;
    fadeTail_.clear();
}

// As in the show, the sound ends with a fade: the song goes on for the fade's frames, faded,
// at the start of the next video frame, and silence follows.
void RecordedMusic::stop()
{
    // The fade is rendered before stopSong, while the song is still playing. When nothing plays,
    // fadeTail_ is left alone, so a second stop, such as the one in free, does not lose a tail
    // still waiting.
    if (playing_) {
        fadeTail_.assign(static_cast<std::size_t>(xmplayer::fadeOutFrames) * 2, 0);
        pull(fadeTail_.data(), static_cast<std::uint32_t>(xmplayer::fadeOutFrames));
        xmplayer::fadeOut(fadeTail_.data(), xmplayer::fadeOutFrames, 0);
    }
    if (song_ != nullptr) {
        xmplayer::stopSong(song_.get());
    }
    playing_ = false;
    block_ = nullptr;
}

void RecordedMusic::reload()
{
    // free may leave a fade tail behind, but start clears it, so no fade of the old song is heard
    // after a reload.
    free();
    load();
    start();
}

void RecordedMusic::free()
{
    stop();
    if (song_ != nullptr) {
        xmplayer::freeSong(std::move(song_));
    }
}

} // namespace show
