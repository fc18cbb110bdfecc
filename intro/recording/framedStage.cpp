/*
 * Wraps a scene so that its frames are counted, timed and, when a record directory is set, saved.
 * After the wrapped scene has drawn, a wanted frame is read back from OpenGL, turned top row first
 * and written as PNG, and then the frame's music is appended; a failure in either makes drawFrame
 * return false.
 */
#include "intro/recording/framedStage.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

#include "intro/recording/pngFile.h"
#include "systemText/filePaths.h"

namespace recording {

namespace {

std::string frameFileName(const std::string& dir, int frame)
{
    char name[32];
    std::snprintf(name, sizeof name, "frame%05d.png", frame);
    return systemtext::utf8Name(systemtext::nativePath(dir) / name);
}

} // namespace

FramedStage::FramedStage(scene::Stage& scene, const FramedRunOptions& options, RecordedMusic& music)
    : scene_(scene), options_(options), music_(music)
{
}

bool FramedStage::drawFrame(scene::logic::IntroState& state)
{
    if (framesDrawn_ == 0) {
        started_ = Clock::now();
    }
    scene_.drawFrame(state);
    // Music is appended for unwanted frames too, so the sound keeps its full length. writeFrame
    // fills error_ when it fails, so an error_ still empty below means the music failed.
    const bool kept = !options_.recordDir ||
                      ((!wanted(framesDrawn_) || writeFrame()) && music_.appendVideoFrame());
    if (!kept && error_.empty()) {
        error_ = "cannot write the music file";
    }
    ++framesDrawn_;
    ended_ = Clock::now();
    return kept;
}

bool FramedStage::wanted(int frame) const
{
    return options_.keep.empty() ||
           std::find(options_.keep.begin(), options_.keep.end(), frame) != options_.keep.end();
}

bool FramedStage::writeFrame()
{
    GLint view[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, view);
    const int width = view[2];
    const int height = view[3];
    pixels_.resize(static_cast<std::size_t>(width) * height * 3);
    rows_.resize(pixels_.size());
    glReadBuffer(GL_BACK);
    // Rows must be packed without padding to fit pixels_: at width 1366 a row is 4098 bytes, which
    // the default alignment of 4 would stretch to 4100, past the buffer's end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels_.data());
    // OpenGL's first row is the bottom one.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    for (int row = 0; row < height; ++row) {
        std::copy_n(pixels_.data() + (height - 1 - row) * rowBytes, rowBytes,
                    rows_.data() + row * rowBytes);
    }
    const std::string name = frameFileName(*options_.recordDir, framesDrawn_);
    if (!writePngFile(name, width, height, rows_.data(), error_)) {
        return false;
    }
    written_.push_back(name);
    return true;
}

} // namespace recording
