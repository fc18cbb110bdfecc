/*
 * Reads which vector instruction sets the processor offers and picks a kernel from them; the
 * features travel as a plain value, so the choice depends on its argument alone.
 */
#include "intro/xmplayer/mixKernelChoice.h"

#include <initializer_list>

#include "intro/xmplayer/mixKernels.h"

namespace xmplayer {

ProcessorFeatures thisProcessor()
{
    ProcessorFeatures features;
#if defined(XMPLAYER_VECTOR_KERNELS)
    features.avx2 = __builtin_cpu_supports("avx2") != 0;
    features.avx512f = __builtin_cpu_supports("avx512f") != 0;
#endif
    return features;
}

bool kernelRuns(MixKernel kernel, ProcessorFeatures features)
{
    switch (kernel) {
    case MixKernel::portable:
        return true;
    case MixKernel::avx2:
        return features.avx2;
    case MixKernel::avx512:
        return features.avx512f;
    }
    // Reached only by a value outside the three enumerators.
    return false;
}

MixKernel fastestKernel(ProcessorFeatures features)
{
    // Tried in this order, so avx512 wins when both features are set.
    for (MixKernel kernel : {MixKernel::avx512, MixKernel::avx2}) {
        if (kernelRuns(kernel, features)) {
            return kernel;
        }
    }
    return MixKernel::portable;
}

} // namespace xmplayer
