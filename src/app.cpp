#include "app.h"

namespace ferrolo {

int RunMain(int, char**) { return 0; }

}  // namespace ferrolo
