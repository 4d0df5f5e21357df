#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>

namespace veltro {

// How hints behave: shown almost at once when the mouse rests on a control, and kept for
// as long as it rests there.
struct HintTiming
{
    std::chrono::milliseconds pause{1};
    std::chrono::milliseconds hidePause{999999};
};

// What the program needs to know about the world it runs in. The program reads no command
// line and no environment of its own: the addresses are fixed at build time, the program
// folder is decided at start-up from where the executable lies (and, when that folder is
// read-only, from the desktop's standard data folder). Tests build their own instead.
struct AppConfig
{
    QUrl chartSite;  // base address of the chart pages, no trailing '/'
    QUrl chartHome;  // the chart site's home page, opened by its logo
    QUrl makersSite; // opened by the address label and the makers' logo
    QUrl bannerPage; // shown in the banner
    // The web engine plugin that makes the banner's browser: an absolute file name. The
    // program looks for it relative to its own folder; tests name the one they built.
    QString bannerPlugin;
    std::chrono::seconds downloadTimeout{30};
    // How long the progress window stays after a download; tests shorten it.
    std::chrono::milliseconds downloadPause{1000};
    // Where the program keeps its files ("MyIni.ini", "Base", "exsport.csv", "cache.txt"): the
    // executable's folder, or the user's data folder when that one is read-only (filesFolder()).
    // Always ends in '/'.
    QString programFolder;
    HintTiming hints;
    // Today's date, stamped into every record a save writes; tests fix it.
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    // Formats the date in the question before a base is replaced; tests fix it.
    QLocale locale = QLocale::system();

    static AppConfig fromBuild();
};

} // namespace veltro
