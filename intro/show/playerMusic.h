#pragma once
// The intro's music on the XM player: the song "XMFILE" from the program's resources,
// played through the given device.

#include "intro/show/music.h"
#include "intro/xmplayer/player.h"

namespace show {

class PlayerMusic : public Music {
public:
    // Installs the song resources as the player's files and device as its sound device (not
    // owned; it must outlive this object).
    explicit PlayerMusic(xmplayer::AudioDevice& device);
    ~PlayerMusic() override;

    bool load() override;
    void start() override;
    void stop() override;
    // The replaced song is freed here rather than kept until the end.
    void reload() override;
    void free() override;

private:
    xmplayer::SongPtr song_;
};

} // namespace show
