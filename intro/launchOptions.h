#pragma once
// The intro's command line, read by the entry alone. Without arguments it is the show as a
// person sees it. For release videos, tests and speed runs:
//
//   lumivane [--immediate] [--seed S] [--frames N [--record DIR [--keep F,F...]]
//            [--press FRAME:KEY]... [--profile]]
//   lumivane --help
//
//   --immediate    draw with the plain immediate-mode path
//   --seed S       the sphere swarm's random numbers from seed S (0 to 4294967295)
//   --frames N     end after N drawn frames (1 to 10000000)
//   --record DIR   write every frame as DIR/frame00000.png, ... and the music of those
//                  frames, at 60 frames a second, as DIR/music.wav; needs --frames
//   --press F:KEY  press KEY (space, m, s, escape) while frame F (0 = the first) is drawn;
//                  needs --frames
//   --keep F,F...  with --record, write only these frames (the music is written whole)
//   --profile      time each part of the frame; with --frames, print frame rate and shares
//   --help         print the usage and end

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "intro/recording/framedRun.h"
#include "intro/recording/scriptedMessageQueue.h"
#include "intro/scene/sceneSettings.h"

namespace lumivane {

struct LaunchOptions {
    bool immediate = false;
    std::optional<std::uint32_t> seed;
    std::optional<int> frames;
    std::optional<std::string> recordDir;
    std::vector<recording::KeyPress> presses;
    std::vector<int> keep; // empty: every frame
    bool profile = false;
    bool help = false; // the usage is asked for: nothing else is looked at
};

inline constexpr const char* launchUsage =
    "usage: lumivane [--immediate] [--seed S] [--frames N [--record DIR [--keep F,F...]]\n"
    "                [--press FRAME:KEY]... [--profile]]\n"
    "       lumivane --help\n";

// False with error set to one line saying what is wrong.
bool parseLaunchOptions(const std::vector<std::string>& arguments, LaunchOptions& options,
                        std::string& error);

// The scene's drawing path, seed and profiling: the environment's default path unless
// --immediate asks for the plain one.
scene::SceneSettings sceneSettingsFrom(const LaunchOptions& options);

// What a run of a fixed number of frames does; options.frames must be set.
recording::FramedRunOptions framedRunOptionsFrom(const LaunchOptions& options);

} // namespace lumivane
