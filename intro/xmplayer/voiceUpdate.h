#pragma once
// Hands a channel's state to its voice: the start of a new note (moving a note that still
// sounds to the partner voice, where it fades out), the gain targets from volume, envelopes,
// fadeout and global volume, the panning, and the resampling step from the period.
//
// Panning 0 is hard left and 255 hard right: leftTarget = (255 - panning) * volume / 255,
// rightTarget = panning * volume / 255.

#include "intro/xmplayer/channelState.h"
#include "intro/xmplayer/song.h"

namespace xmplayer {

// Applies the channel's updateFlags to its voice (see the updatePitch ... bits). sample is
// the sample selected for the channel; it is what a new note plays. Runs on the rendering
// thread: no allocation.
void updateVoice(ChannelState& channel, const Sample& sample, const Song& song);

// Recomputes the volume and gain targets of the channel's voice only, as updateVoice does
// for updateVolume (for a change of the song's global volume).
void updateVoiceVolume(ChannelState& channel, const Song& song);

} // namespace xmplayer
