#include "app/AppConfig.h"
#include "app/WindowLaunch.h"
#include "app/cli/CommandLine.h"
#include "platform/desktop/ProcessEnd.h"

int main(int argc, char* argv[])
{
    using namespace veltro;
    // A command runs without a window, and needs no display: decided before anything of the
    // window's is made.
    if (wantsCommandLine(argc, argv))
        return endProcess(runCommandLine(argc, argv, [] { return AppConfig::fromBuildAndSettings(); }));
    return endProcess(launchWindow(argc, argv));
}
