// The program's start-up sequence and run modes.
#ifndef FERROLO_APP_H_
#define FERROLO_APP_H_

namespace ferrolo {

// Runs the service; returns the process exit status.
int RunMain(int argc, char** argv);

}  // namespace ferrolo

#endif  // FERROLO_APP_H_
