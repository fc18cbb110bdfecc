#include "intro/xmplayer/periods.h"

#include <algorithm>
#include <array>

namespace xmplayer {

namespace {

// Periods of octave 5 in eighth-semitone steps, from C at finetune -128 up to B at finetune
// 112: step 8 × s + 8 + finetune / 16 for semitone s. B's steps are its own values, not
// C's of the octave above halved.
constexpr std::array<std::int16_t, 104> amigaSteps = {
    907, 900, 894, 887, 881, 875, 868, 862, 856, 850, 844, 838, 832, 826, 820, 814, //
    808, 802, 796, 791, 785, 779, 774, 768, 762, 757, 752, 746, 741, 736, 730, 725, //
    720, 715, 709, 704, 699, 694, 689, 684, 678, 675, 670, 665, 660, 655, 651, 646, //
    640, 636, 632, 628, 623, 619, 614, 610, 604, 601, 597, 592, 588, 584, 580, 575, //
    570, 567, 563, 559, 555, 551, 547, 543, 538, 535, 532, 528, 524, 520, 516, 513, //
    508, 505, 502, 498, 494, 491, 487, 484, 480, 477, 474, 470, 467, 463, 460, 457, //
    453, 450, 447, 443, 440, 437, 434, 431,
};

constexpr int octaveFiveShift = 5;

// A step of the table for octave 0; past the last step the last one.
std::int32_t stepForOctaveZero(int step)
{
    return std::int32_t{
               amigaSteps[static_cast<std::size_t>(std::min<int>(step, amigaSteps.size() - 1))]}
           << octaveFiveShift;
}

} // namespace

std::int32_t linearPeriod(int note, int finetune)
{
    return 7680 - note * 64 - finetune / 2;
}

std::int32_t amigaPeriod(int note, int finetune)
{
    note = std::clamp(note, 0, highestAmigaNote);
    // The finetune counts in sixteenths of a semitone (its low three bits are not heard); an
    // odd sixteenth lies halfway between two steps of the table.
    const int sixteenths = finetune >> 3;
    const int step = (note % 12) * 8 + 8 + (sixteenths >> 1);
    std::int32_t period = stepForOctaveZero(step);
    if ((sixteenths & 1) != 0) {
        period = (period + stepForOctaveZero(step + 1)) / 2;
    }
    return period >> (note / 12);
}

} // namespace xmplayer
