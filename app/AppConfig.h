#pragma once

#include <QString>
#include <QUrl>

#include <chrono>

namespace veltro {

// How hints behave: shown almost at once when the mouse rests on a control, and kept for
// as long as it rests there.
struct HintTiming
{
    std::chrono::milliseconds pause{1};
    std::chrono::milliseconds hidePause{999999};
};

// What the program needs to know about the world it runs in. The program reads no command
// line and no environment: the addresses are fixed at build time, the program folder is
// where the executable lies. Tests build their own instead.
struct AppConfig
{
    QUrl chartSite;  // base address of the chart pages, no trailing '/'
    QUrl chartHome;  // the chart site's home page, opened by its logo
    QUrl makersSite; // opened by the address label and the makers' logo
    QUrl bannerPage; // shown in the banner
    std::chrono::seconds downloadTimeout{30};
    QString programFolder; // always ends in '/'
    HintTiming hints;

    static AppConfig fromBuild();
};

} // namespace veltro
