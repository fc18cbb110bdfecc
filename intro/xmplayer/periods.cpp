#include "intro/xmplayer/periods.h"

#include <cmath>

namespace xmplayer {

namespace {

// 1/12 as a single-precision constant (slightly above 1/12), so that the octaves of the
// table land on whole numbers after truncation.
constexpr float twelfth = 0.083333336f;

std::int32_t amigaTablePeriod(int note)
{
    const double exponent = static_cast<double>(static_cast<float>(132 - note) * twelfth);
    return static_cast<std::int32_t>(std::pow(2.0, exponent) * 13.375);
}

} // namespace

std::int32_t linearPeriod(int note, int finetune)
{
    return 7680 - note * 64 - finetune / 2;
}

std::int32_t amigaPeriod(int note, int finetune)
{
    const std::int32_t here = amigaTablePeriod(note);
    if (finetune >= 0 || note == 0) {
        return here - ((here - amigaTablePeriod(note + 1)) * finetune) / 128;
    }
    return here + ((amigaTablePeriod(note - 1) - here) * -finetune) / 128;
}

} // namespace xmplayer
