// POSIX (glibc) implementation of the heap settings.
#include "platform/memory.h"

#include <malloc.h>

#include <algorithm>
#include <thread>

namespace ferrolo::platform {

void ConfigureHeap() {
  // Buffers of a few hundred kilobytes come from the heap, not from fresh
  // mappings, and up to 32 MiB of free heap stays with the process; beyond
  // that it is still returned, so the service shrinks after a burst.
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
  mallopt(M_TRIM_THRESHOLD, 32 << 20);
  // Rendering is bound by the processors: more heaps than processors only
  // hold more memory.
  mallopt(M_ARENA_MAX, static_cast<int>(std::max(2u, std::thread::hardware_concurrency())));
}

}  // namespace ferrolo::platform
