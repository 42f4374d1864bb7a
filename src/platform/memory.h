// How the process's heap behaves.
#ifndef FERROLO_PLATFORM_MEMORY_H_
#define FERROLO_PLATFORM_MEMORY_H_

namespace ferrolo::platform {

// Keeps freed heap memory for reuse by the next job instead of handing it
// back to the system after every render: each PDF allocates and frees the
// same compression buffers, and faulting them in again every time costs
// more than the rendering itself. Call once at start-up.
void KeepHeapForReuse();

}  // namespace ferrolo::platform

#endif  // FERROLO_PLATFORM_MEMORY_H_
