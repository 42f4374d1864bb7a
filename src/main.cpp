#include "app.h"

int main(int argc, char** argv) { return ferrolo::RunMain(argc, argv); }
