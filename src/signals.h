// The stop signals: an interrupt (Ctrl+C) and a termination request.
#ifndef FERROLO_SIGNALS_H_
#define FERROLO_SIGNALS_H_

#include <functional>

namespace ferrolo {

// Starts a task that calls `onFirst` for the first stop signal and absorbs
// every later one for the rest of the process's life.
void watchStopSignals(std::function<void()> onFirst);

}  // namespace ferrolo

#endif  // FERROLO_SIGNALS_H_
