// Windows implementation of the heap settings: the process heap already
// keeps freed blocks for reuse and is shared by all threads, so there is
// nothing to change.
#include "platform/memory.h"

namespace ferrolo::platform {

void ConfigureHeap() {}

}  // namespace ferrolo::platform
