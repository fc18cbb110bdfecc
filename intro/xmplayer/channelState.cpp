/*
 * Brings channel records to known states at two scales: the whole table is wiped and tied to its
 * voices, or one channel is made ready for a newly given instrument. The wipe has to come first,
 * because the instrument reset leaves the voice pointers as they are.
 */
#include "intro/xmplayer/channelState.h"

namespace xmplayer {

void clearChannelTable(ChannelTable& channels, VoiceTable& voices)
{
    for (int c = 0; c < maxChannels; ++c) {
        // This assignment nulls both voice pointers, so they must be set after it.
        channels[c] = ChannelState{};
        channels[c].voice = &voices[c];
        channels[c].partnerVoice = &voices[c + maxChannels];
    }
}

void resetChannelInstrument(ChannelState& channel, const Sample& sample)
{
    channel.volume = sample.volume;
    channel.panning = sample.panning;

    // The 16.16 values are kept: the first envelope step sets them from the first point.
    EnvelopeState& volumeEnvelope = channel.volumeEnvelopeState;
    volumeEnvelope.output = maxVolume;
    volumeEnvelope.envelopeTick = 0;
    volumeEnvelope.pointIndex = 0;
    volumeEnvelope.slope = 0;
    volumeEnvelope.finished = 0;
    EnvelopeState& panningEnvelope = channel.panningEnvelopeState;
    panningEnvelope.output = 32;
    panningEnvelope.envelopeTick = 0;
    panningEnvelope.pointIndex = 0;
    panningEnvelope.slope = 0;
    panningEnvelope.finished = 0;

    channel.keyReleased = 0;
    channel.fadeoutVolume = 65536;
    channel.autoVibratoPosition = 0;
    channel.autoVibratoSweepCount = 0;
    // Waveform 1 restarts the position; 5, which has bit 2 set, keeps it.
    if ((channel.waveforms & 0x0F) < 4) {
        channel.vibratoPosition = 0;
    }
    if ((channel.waveforms >> 4) < 4) {
        channel.tremoloPosition = 0;
    }
    channel.tremorCount = 0;
    channel.updateFlags |= updateVolume | updatePanning;
}

} // namespace xmplayer
