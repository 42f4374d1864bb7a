// POSIX (glibc) implementation of the heap settings.
#include "platform/memory.h"

#include <malloc.h>

namespace ferrolo::platform {

void KeepHeapForReuse() {
  // Buffers of a few hundred kilobytes come from the heap, not from fresh
  // mappings, and up to 32 MiB of free heap stays with the process; beyond
  // that it is still returned, so the service stays small after a burst.
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
  mallopt(M_TRIM_THRESHOLD, 32 << 20);
}

}  // namespace ferrolo::platform
