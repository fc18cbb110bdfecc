#pragma once
// The instruments of the intro's song, all synthesised (see synth.h).
//
// Pitched samples hold a tone of 64 frames per period with relative note +12, or 128 frames
// with +24: on the linear table the note C-4 plays such a sample at 16726 or 33452 Hz, which
// gives 261 Hz, so every note sounds at its own pitch. The larger period keeps more detail
// for the low notes of the bass. Percussion is played at C-4 and synthesised at that rate.

#include <vector>

#include "builders/xmWriter.h"

namespace song {

// Instrument numbers as the pattern cells name them.
enum Instrument : int {
    celesta = 1,     // lead: bell-like, sustains, auto-vibrato; 16-bit
    strings = 2,     // bowed ensemble, ping-pong loop, auto-vibrato; 16-bit
    pad = 3,         // slow choir-like pad, envelope loops in volume and panning; 16-bit
    bass = 4,        // plucked bass; 16-bit
    harp = 5,        // plucked arpeggio voice, panning sweep; 8-bit
    glass = 6,       // soft glass tone for arpeggio shimmer; 16-bit
    kick = 7,        // frame-drum kick; 16-bit
    tabor = 8,       // snare-like tabor; 8-bit
    shaker = 9,      // short shaker; 8-bit
    tambourine = 10, // jingles; 8-bit
};

// All instruments, in the order of their numbers.
std::vector<builders::XmInstrument> songInstruments();

} // namespace song
