#pragma once
// The scene of a run with a fixed number of frames: it counts the frames drawn, times them
// for the speed run, and in a recording writes each wanted frame as DIR/frame00000.png, ...
// and appends the music of every frame as it is drawn. A frame that cannot be written ends
// the run (drawFrame returns false) with error() saying why.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "intro/recording/framedRun.h"
#include "intro/recording/recordedMusic.h"
#include "intro/scene/stage.h"

namespace recording {

class FramedStage : public scene::Stage {
public:
    // scene, options and music are not owned and outlive this object.
    FramedStage(scene::Stage& scene, const FramedRunOptions& options, RecordedMusic& music);

    bool init(scene::logic::IntroState& state) override { return scene_.init(state); }
    void step(scene::logic::IntroState& state) override { scene_.step(state); }
    void loadPage(scene::logic::IntroState& state, int page) override
    {
        scene_.loadPage(state, page);
    }
    void release(scene::logic::IntroState& state) override { scene_.release(state); }
    bool drawFrame(scene::logic::IntroState& state) override;

    const int& framesDrawn() const { return framesDrawn_; }
    // The frame files this run wrote.
    const std::vector<std::string>& written() const { return written_; }
    const std::string& error() const { return error_; }
    // From the start of the first frame to the end of the last.
    double seconds() const { return std::chrono::duration<double>(ended_ - started_).count(); }

private:
    using Clock = std::chrono::steady_clock;

    bool wanted(int frame) const;
    bool writeFrame();

    scene::Stage& scene_;
    const FramedRunOptions& options_;
    RecordedMusic& music_;
    int framesDrawn_ = 0;
    Clock::time_point started_;
    Clock::time_point ended_;
    std::string error_;
    std::vector<std::uint8_t> pixels_;
    std::vector<std::uint8_t> rows_;
    std::vector<std::string> written_;
};

} // namespace recording
