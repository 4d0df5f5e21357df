// The command line as the program runs it, but with the chart site given as the first argument:
// the program itself takes its site from the build, and a test's server listens on a port of
// its own choosing, over whatever the settings file says. Everything after that argument goes to
// the command line unchanged.
#include "app/cli/CommandLine.h"
#include "app/settings/SettingsKeys.h"
#include "platform/desktop/ProcessEnd.h"

#include <QString>
#include <QUrl>

#include <vector>

int main(int argc, char* argv[])
{
    using namespace veltro;
    if (argc < 2)
        return 3;
    const QUrl chartSite(QString::fromLocal8Bit(argv[1]));
    std::vector<char*> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    return endProcess(runCommandLine(count, arguments.data(), [&] {
        AppConfig config = AppConfig::fromBuildAndSettings();
        config.sites.chartSite = chartSite;
        config.downloadTimeout = std::chrono::seconds(1);
        // A pause the settings file does not set is short: a test checks many satellites.
        if (!config.settingsFile->contains(settingskeys::Pause.section, settingskeys::Pause.name))
            config.manners.pause = std::chrono::milliseconds(20);
        return config;
    }));
}
