// How the process's heap behaves.
#ifndef FERROLO_PLATFORM_MEMORY_H_
#define FERROLO_PLATFORM_MEMORY_H_

namespace ferrolo::platform {

// Sets the heap up for a service that renders many small PDFs at once:
// freed memory is kept for the next job instead of being handed back to
// the system after every render (each PDF allocates and frees the same
// compression buffers, and faulting them in again costs more than the
// rendering itself), and concurrent jobs share a few heaps rather than
// growing one per thread. Call once at start-up.
void ConfigureHeap();

}  // namespace ferrolo::platform

#endif  // FERROLO_PLATFORM_MEMORY_H_
