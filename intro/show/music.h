#pragma once
// The song as the intro steers it: load, play, stop, play anew from the start, free. The
// intro reads nothing back from the player; tests give a fake that records the calls.

namespace show {

class Music {
public:
    virtual ~Music() = default;

    // Loads the song; false when it does not load.
    virtual bool load() = 0;
    // Plays the loaded song from its beginning; without a song or a sound device nothing
    // plays and the intro goes on silently.
    virtual void start() = 0;
    // Stops whatever plays, with a short fade instead of a cut; the song stays loaded.
    virtual void stop() = 0;
    // Frees the current song, loads it anew and plays it from its beginning; when it does not
    // load, there is no song and the intro stays silent.
    virtual void reload() = 0;
    // Stops and frees the current song, if any.
    virtual void free() = 0;
};

} // namespace show
