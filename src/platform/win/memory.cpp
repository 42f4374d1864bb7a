// Windows implementation of the heap settings: the process heap already
// keeps freed blocks for reuse, so there is nothing to change.
#include "platform/memory.h"

namespace ferrolo::platform {

void KeepHeapForReuse() {}

}  // namespace ferrolo::platform
