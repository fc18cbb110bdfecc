#include "intro/show/playerMusic.h"

#include "intro/show/songResource.h"
#include "intro/xmplayer/player.h"

namespace show {

PlayerMusic::PlayerMusic(xmplayer::AudioDevice& device)
{
    useSongResources();
    xmplayer::setAudioDevice(&device);
}

PlayerMusic::~PlayerMusic()
{
    // The song is freed while the player still has its device.
    free();
    xmplayer::setAudioDevice(nullptr);
}

bool PlayerMusic::load()
{
    song_ = xmplayer::loadSong(songName);
    return song_ != nullptr;
}

void PlayerMusic::start()
{
    xmplayer::startSong(song_.get());
}

// M ends the sound with a fade; the device is reset only once it has played it.
void PlayerMusic::stop()
{
    xmplayer::fadeOutSong(song_.get());
}

void PlayerMusic::reload()
{
    free();
    load();
    start();
}

void PlayerMusic::free()
{
    if (song_ != nullptr) {
        xmplayer::freeSong(std::move(song_));
    }
}

} // namespace show
