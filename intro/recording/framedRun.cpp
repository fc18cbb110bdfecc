#include "intro/recording/framedRun.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "intro/recording/framedStage.h"
#include "intro/recording/pngFile.h"
#include "intro/recording/recordedMusic.h"
#include "intro/recording/scriptedMessageQueue.h"
#include "intro/show/intro.h"
#include "intro/show/introTrace.h"
#include "systemText/filePaths.h"

namespace recording {

namespace {

void printSpeed(const FramedStage& stage, const scene::SceneStage& scene,
                const FramedRunOptions& options)
{
    const double seconds = stage.seconds();
    const int frames = stage.framesDrawn();
    std::printf("%s path: %d frames in %.3f s: %.1f frames per second\n",
                scene.settings().path == scene::RenderPath::immediate ? "immediate" : "arrays",
                frames, seconds, seconds > 0 ? frames / seconds : 0.0);
    if (!options.profile) {
        return;
    }
    const scene::FrameProfile& profile = scene.frameProfile();
    for (int part = 0; part < scene::framePartCount; ++part) {
        const double share = seconds > 0 ? 100.0 * profile.seconds[part] / seconds : 0.0;
        std::printf("  %-9s %6.3f ms per frame, %5.1f %% of the frame\n",
                    scene::framePartNames[part],
                    profile.frames > 0
                        ? 1000.0 * profile.seconds[part] / static_cast<double>(profile.frames)
                        : 0.0,
                    share);
    }
    std::fflush(stdout);
}

// What a recording made, so that a recording that fails leaves nothing of itself behind.
struct RecordingFiles {
    std::string musicPath;
    std::vector<std::filesystem::path> madeDirectories; // the deepest first
};

std::string musicFileName(const std::string& dir)
{
    return systemtext::utf8Name(systemtext::nativePath(dir) / "music.wav");
}

// Removes the files the run wrote, and the directories it made that are empty then.
void removeRecording(const RecordingFiles& files, const std::vector<std::string>& frames)
{
    std::error_code ignored;
    for (const std::string& frame : frames) {
        std::filesystem::remove(systemtext::nativePath(frame), ignored);
    }
    if (!files.musicPath.empty()) {
        std::filesystem::remove(systemtext::nativePath(files.musicPath), ignored);
    }
    for (const std::filesystem::path& dir : files.madeDirectories) {
        if (std::filesystem::is_empty(dir, ignored)) {
            std::filesystem::remove(dir, ignored);
        }
    }
}

// The directories that making dir will create, the deepest first: dir and each parent up to
// the first that exists.
std::vector<std::filesystem::path> missingDirectories(const std::filesystem::path& dir)
{
    std::vector<std::filesystem::path> missing;
    std::error_code failure;
    for (std::filesystem::path at = std::filesystem::absolute(dir, failure).lexically_normal();
         !at.empty() && !std::filesystem::exists(std::filesystem::symlink_status(at, failure));
         at = at.parent_path()) {
        missing.push_back(at);
        if (at == at.parent_path()) {
            break;
        }
    }
    return missing;
}

// A file of an earlier recording in dir, or "": a recording never writes over one, and a
// failed one would then remove it.
std::string earlierRecordingIn(const std::filesystem::path& dir)
{
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator(dir, failure)) {
        const std::string name = systemtext::utf8Name(entry.path().filename());
        const bool frame = name.size() == 14 && name.compare(0, 5, "frame") == 0 &&
                           name.compare(10, 4, ".png") == 0 &&
                           name.find_first_not_of("0123456789", 5) == 10;
        if (frame || name == "music.wav") {
            return name;
        }
    }
    return {};
}

bool prepareRecording(const FramedRunOptions& options, RecordedMusic& music, RecordingFiles& files)
{
    if (!options.recordDir) {
        return true;
    }
    // Refused before anything is made: a recording that cannot be made leaves nothing behind.
    if (!pngFilesWritable()) {
        std::fprintf(stderr,
                     "lumivane: cannot record into %s: this build of the intro records no frames\n",
                     options.recordDir->c_str());
        return false;
    }
    std::error_code failure;
    const std::filesystem::path dir = systemtext::nativePath(*options.recordDir);
    if (const std::string earlier = earlierRecordingIn(dir); !earlier.empty()) {
        std::fprintf(stderr,
                     "lumivane: cannot record into %s: it holds %s of an earlier recording\n",
                     options.recordDir->c_str(), earlier.c_str());
        return false;
    }
#ifdef SIGXFSZ
    // A file-size limit is a write error like a full disk, not the end of the program with a
    // cut frame left behind.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    files.madeDirectories = missingDirectories(dir);
    std::filesystem::create_directories(dir, failure);
    std::string error;
    if (failure || !std::filesystem::is_directory(dir)) {
        error = "cannot make the directory " + *options.recordDir;
    } else if (music.openWav(musicFileName(*options.recordDir), error)) {
        files.musicPath = musicFileName(*options.recordDir);
        return true;
    }
    std::fprintf(stderr, "lumivane: %s\n", error.c_str());
    removeRecording(files, {});
    return false;
}

} // namespace

int runFramedIntro(const FramedRunOptions& options, scene::SceneStage& scene)
{
    RecordedMusic music;
    RecordingFiles files;
    if (!prepareRecording(options, music, files)) {
        return 1;
    }
    const auto real = platform::createPlatform();
    FramedStage stage(scene, options, music);
    ScriptedMessageQueue messages(*real, stage.framesDrawn(), options.frames, options.presses);
    const auto trace = show::IntroTrace::fromEnvironment();
    const int exitCode = show::runIntro(*real, messages, stage, music, trace.get());
    const bool wavClosed = music.closeWav();
    if (!stage.error().empty() || !wavClosed) {
        std::fprintf(stderr, "lumivane: %s; the recording is removed\n",
                     stage.error().empty() ? "cannot write the music file" : stage.error().c_str());
        removeRecording(files, stage.written());
        return 1;
    }
    if (exitCode != 0) {
        // The run ended early (the window did not open): what it recorded is no recording.
        removeRecording(files, stage.written());
        return exitCode;
    }
    if (!options.recordDir) {
        printSpeed(stage, scene, options);
    }
    return 0;
}

} // namespace recording
