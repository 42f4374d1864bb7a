#include <cstdio>
#include <cstdlib>

#include "app.h"

int main(int argc, char** argv) {
  const int status = ferrolo::RunMain(argc, argv);
  // Handlers of connections that the closed server dropped may still be
  // finishing on their threads; end without running static destructors
  // under them.
  std::fflush(nullptr);
  std::_Exit(status);
}
