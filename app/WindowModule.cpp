#include "app/WindowProgram.h"

// The module's one entry: the program looks it up by this name, so it is a C name.
extern "C" __attribute__((visibility("default"))) int veltro_run_window(int argc, char* argv[])
{
    return veltro::runWindow(argc, argv);
}
