#pragma once

namespace platform {

// Asks the C library's allocator to keep large blocks mapped once it has them: the OpenGL
// driver copies every vertex array it is handed into buffers of its own, some larger than the
// usual mapping threshold, and would otherwise map and unmap them every frame. Whole-process;
// does nothing where the allocator has no such setting.
void keepLargeAllocationsMapped();

} // namespace platform
