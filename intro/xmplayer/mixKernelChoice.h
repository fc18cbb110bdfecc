#pragma once
// Which form of the mixing loop runs (mixKernels.h). All give the same frames, bit for bit;
// they differ in the instruction set they use (the portable one uses SSE2 where the build
// targets it). The player's record keeps the choice (playerState.h): the fastest kernel this
// processor runs, from the start of the program on, unless selectMixKernel changes it.

namespace xmplayer {

enum class MixKernel { portable, avx2, avx512 };

// What a processor offers the kernels.
struct ProcessorFeatures {
    bool avx2 = false;
    bool avx512f = false;
};

// This processor's features, as far as this build has kernels for them: none where the
// vector kernels are not built (other processors or compilers).
ProcessorFeatures thisProcessor();

// Whether kernel runs on a processor with features.
bool kernelRuns(MixKernel kernel, ProcessorFeatures features);

// The fastest kernel that runs with features.
MixKernel fastestKernel(ProcessorFeatures features);

// Makes the mixer use kernel from now on; false, and nothing changes, when this processor or
// build lacks its instructions. Host's thread, while nothing plays. (Kept in the player's
// record: defined with it, in playerState.cpp.)
bool selectMixKernel(MixKernel kernel);
MixKernel selectedMixKernel();

} // namespace xmplayer
