/*
 * Starts the window by a direct call to runWindow(), loading no module.
 */
#include "app/WindowLaunch.h"

#include "app/WindowProgram.h"

namespace veltro {

int launchWindow(int argc, char* argv[])
{
    return runWindow(argc, argv);
}

} // namespace veltro
