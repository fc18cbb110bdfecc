/*
 * Runs the intro for a set number of frames, either to record them as PNG files with a WAV file
 * beside them or to measure its speed. runFramedIntro prepares the directory and sound file, wraps
 * the scene in a FramedStage and hands that to runIntro. The wrapper draws each frame, writes it
 * if wanted and adds a frame to the music. Its error and list of files then decide whether the
 * recording stays and what removeRecording deletes. applySceneOptions configures the scene and
 * touches none of that state.
 */
#include "intro/show/framedRun.h"

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "intro/show/intro.h"
#include "intro/show/introTrace.h"
#include "intro/show/pngFile.h"
#include "intro/show/recordedMusic.h"
#include "intro/show/scriptedPlatform.h"
#include "intro/show/sceneSettings.h"
#include "intro/show/stage.h"
#include "systemText/filePaths.h"

namespace show {

namespace {

using Clock = std::chrono::steady_clock;

std::string frameFileName(const std::string& dir, int frame)
{
    char name[32];
    // Padded to five digits so that names sort in frame order: frame 12 becomes frame00012.png.
    std::snprintf(name, sizeof name, "frame%05d.png", frame);
    return systemtext::utf8Name(systemtext::nativePath(dir) / name);
}

// The scene, counting its frames and writing each one out as it is drawn.
class FramedStage : public Stage {
public:
    FramedStage(Stage& scene, const LaunchOptions& options, RecordedMusic& music)
        : scene_(scene), options_(options), music_(music)
    {
    }

    bool init(IntroState& state) override { return scene_.init(state); }
    void step(IntroState& state) override { scene_.step(state); }
    void loadPage(IntroState& state, int page) override { scene_.loadPage(state, page); }
    void release(IntroState& state) override { scene_.release(state); }

    bool drawFrame(IntroState& state) override
    {
        // The clock starts at the first frame, so the set-up before it is not measured.
        if (framesDrawn_ == 0)
            started_ = Clock::now();
        scene_.drawFrame(state);
        // Without a directory the frame counts as kept and the music is left alone. A frame not in
        // the keep list skips its PNG but still adds to the music; a failed PNG stops before the
        // music.
        const bool kept = !options_.recordDir || ((!wanted(framesDrawn_) || writeFrame()) &&
                                                  music_.appendVideoFrame());
        // An empty error_ here means no PNG message was set, so the music file is named as the
        // cause.
        if (!kept && error_.empty())
            error_ = "cannot write the music file";
        ++framesDrawn_;
        ended_ = Clock::now();
        return kept;
    }

    // A reference, so a holder sees the count grow as frames are drawn.
    const int& framesDrawn() const { return framesDrawn_; }
    // The frame files this run began to write.
    const std::vector<std::string>& written() const { return written_; }
    const std::string& error() const { return error_; }
    // Before any frame is drawn both times are equal, which gives 0.
    double seconds() const { return std::chrono::duration<double>(ended_ - started_).count(); }

private:
    // An empty keep list means every frame.
    bool wanted(int frame) const
    {
        return options_.keep.empty() ||
               std::find(options_.keep.begin(), options_.keep.end(), frame) != options_.keep.end();
    }

    bool writeFrame()
    {
        GLint view[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, view);
        const int width = view[2];
        const int height = view[3];
        pixels_.resize(static_cast<std::size_t>(width) * height * 3);
        rows_.resize(pixels_.size());
        // The back buffer still holds this frame, since presenting it is left to the caller.
        glReadBuffer(GL_BACK);
        // Without this, rows whose length is no multiple of 4 would be padded: 5 pixels take 15
        // bytes, but 16 with the default alignment of 4.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels_.data());
        // OpenGL's first row is the bottom one.
        const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
        // At height 480, row 0 takes stored row 479.
        for (int row = 0; row < height; ++row)
            std::copy_n(pixels_.data() + (height - 1 - row) * rowBytes, rowBytes,
                        rows_.data() + row * rowBytes);
        // Listed before writing, so a file left half written by a failure is removed too.
        written_.push_back(frameFileName(*options_.recordDir, framesDrawn_));
        return writePngFile(written_.back(), width, height, rows_.data(), error_);
    }

    Stage& scene_;
    const LaunchOptions& options_;
    RecordedMusic& music_;
    int framesDrawn_ = 0;
    Clock::time_point started_;
    Clock::time_point ended_;
    std::string error_;
    std::vector<std::uint8_t> pixels_;
    std::vector<std::uint8_t> rows_;
    std::vector<std::string> written_;
};

void printSpeed(const FramedStage& stage, const LaunchOptions& options)
{
    const double seconds = stage.seconds();
    const int frames = stage.framesDrawn();
    std::printf("%s path: %d frames in %.3f s: %.1f frames per second\n",
                sceneSettings().path == RenderPath::immediate ? "immediate" : "arrays", frames, seconds,
                seconds > 0 ? frames / seconds : 0.0);
    if (!options.profile)
        return;
    const FrameProfile& profile = frameProfile();
    for (int part = 0; part < framePartCount; ++part) {
        // The share is taken of the whole run: 0.5 s in a part, over 2 s and 100 frames, prints
        // 5.000 ms and 25.0 %.
        const double share = seconds > 0 ? 100.0 * profile.seconds[part] / seconds : 0.0;
        std::printf("  %-9s %6.3f ms per frame, %5.1f %% of the frame\n", framePartNames[part],
                    profile.frames > 0 ? 1000.0 * profile.seconds[part] / static_cast<double>(profile.frames) : 0.0,
                    share);
    }
    std::fflush(stdout);
}

// What a recording made, so that a recording that fails leaves nothing of itself behind.
struct RecordingFiles {
    // Empty until openWav succeeds, so a failed opening deletes no file of that name.
    std::string musicPath;
    bool madeDirectory = false;
};

std::string musicFileName(const std::string& dir)
{
    return systemtext::utf8Name(systemtext::nativePath(dir) / "music.wav");
}

// Removes the files the run wrote, and the directory when the run made it and it is empty.
void removeRecording(const LaunchOptions& options, const RecordingFiles& files,
                     const std::vector<std::string>& frames)
{
    std::error_code ignored;
    for (const std::string& frame : frames)
        std::filesystem::remove(systemtext::nativePath(frame), ignored);
    if (!files.musicPath.empty())
        std::filesystem::remove(systemtext::nativePath(files.musicPath), ignored);
    const std::filesystem::path dir = systemtext::nativePath(*options.recordDir);
    if (files.madeDirectory && std::filesystem::is_empty(dir, ignored))
        std::filesystem::remove(dir, ignored);
}

bool prepareRecording(const LaunchOptions& options, RecordedMusic& music, RecordingFiles& files)
{
    if (!options.recordDir)
        return true;
    // Refused before anything is made: a recording that cannot be made leaves nothing behind.
    if (!pngFilesWritable()) {
        std::fprintf(stderr, "lumivane: cannot record into %s: this build of the intro records no frames\n",
                     options.recordDir->c_str());
        return false;
    }
    std::error_code failure;
    const std::filesystem::path dir = systemtext::nativePath(*options.recordDir);
    // Asked before create_directories, after which the answer would be lost.
    files.madeDirectory = !std::filesystem::exists(dir, failure);
    std::filesystem::create_directories(dir, failure);
    std::string error;
    // The second test also catches a path that exists as a plain file.
    if (failure || !std::filesystem::is_directory(dir)) {
        error = "cannot make the directory " + *options.recordDir;
    } else if (music.openWav(musicFileName(*options.recordDir), error)) {
        files.musicPath = musicFileName(*options.recordDir);
        return true;
    }
    std::fprintf(stderr, "lumivane: %s\n", error.c_str());
    removeRecording(options, files, {});
    return false;
}

} // namespace

void applySceneOptions(const LaunchOptions& options)
{
    SceneSettings settings = defaultSceneSettings();
    // The option can only switch to immediate; without it the environment's choice stands.
    if (options.immediate)
        settings.path = RenderPath::immediate;
    settings.seed = options.seed;
    settings.profile = options.profile;
    configureScene(settings);
}

int runFramedIntro(const LaunchOptions& options)
{
    RecordedMusic music;
    RecordingFiles files;
    if (!prepareRecording(options, music, files))
        return 1;
    const auto real = platform::createPlatform();
    SceneStage scene;
    FramedStage stage(scene, options, music);
    // options.frames must be set before this point.
    ScriptedPlatform scripted(*real, stage.framesDrawn(), *options.frames, options.presses);
    const auto trace = IntroTrace::fromEnvironment();
    resetFrameProfile();
    const int exitCode = runIntro(scripted, stage, music, trace.get());
    // Closed before the checks below, since a failed close also fails the recording, and before
    // any removal of the file.
    const bool wavClosed = music.closeWav();
    if (!stage.error().empty() || !wavClosed) {
        std::fprintf(stderr, "lumivane: %s; the recording is removed\n",
                     stage.error().empty() ? "cannot write the music file" : stage.error().c_str());
        removeRecording(options, files, stage.written());
        return 1;
    }
    if (exitCode != 0) {
        // The run ended early (the window did not open): what it recorded is no recording.
        removeRecording(options, files, stage.written());
        return exitCode;
    }
    // The time taken would include writing the files, so a recording prints no speed.
    if (!options.recordDir)
        printSpeed(stage, options);
    return 0;
}

} // namespace show
