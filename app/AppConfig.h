#pragma once

#include "app/settings/HintTiming.h"
#include "app/settings/IniFile.h"
#include "app/settings/SettingsFile.h"
#include "app/settings/SiteManners.h"
#include "app/settings/SiteSettings.h"
#include "platform/clock/Clock.h"
#include "scan/ChartLayouts.h"

#include <QDate>
#include <QLocale>
#include <QRect>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace veltro {

// Where one of the program's own libraries (the banner's plugin, the window's module) lies: the
// first of the build's folders, relative to the program's, that holds it; when none does, the
// last, where an install puts it, so that an error names the place it is missing from.
QString privateLibraryPath(const QString& programDir, const QString& file);

// What the program needs to know about the world it runs in. It reads no environment of its
// own, and the command line ("veltro --check") takes nothing from it: the addresses are fixed
// at build time unless the settings file sets others, the program folder is decided at
// start-up from where the executable lies (and, when that folder is read-only, from the
// desktop's standard data folder). Tests build their own instead.
struct AppConfig
{
    SiteAddresses sites;
    // The web engine plugin that makes the banner's browser: an absolute file name. The
    // program looks for it relative to its own folder; tests name the one they built.
    QString bannerPlugin;
    std::chrono::seconds downloadTimeout{30};
    // The User-Agent, the pause between requests to one host and the loss guard: the build's,
    // or as the settings file sets them. Tests shorten the pause.
    SiteManners manners;
    // How long the progress window stays after a download; tests shorten it.
    std::chrono::milliseconds downloadPause{1000};
    // Where the program keeps its files ("MyIni.ini", "Base", "exsport.csv", "cache.txt"): the
    // executable's folder, or the user's data folder when that one is read-only (filesFolder()).
    // Always ends in '/'.
    QString programFolder;
    HintTiming hints;
    // The moment a check is recorded at; tests fix it.
    Clock clock = systemClock();
    // Today's date, stamped into every record a save writes: the clock's, unless a test fixes
    // the date alone (saveDate()).
    std::function<QDate()> today;
    // Formats the date in the question before a base is replaced; tests fix it.
    QLocale locale = QLocale::system();
    // The web engine will not run for the superuser (it ends the whole process): the banner
    // then keeps its still picture. Tests set it rather than run as root.
    bool runsAsRoot = false;
    // Whether the build has the banner's web engine plugin at all (not on Windows).
    bool webEngine = true;
    // The part of the screen that windows may use, for placing the window at its first start;
    // empty asks the primary screen. Tests give a screen of their own.
    std::function<QRect()> screenArea;
    // "[Options] Language" as the settings file held it at start (null when absent): the language
    // the program's texts are installed in is chosen from it before anything is worded.
    QString storedLanguage;
    // The settings file as start-up read it, once, for the addresses, the language, the window
    // and the command line's language choice; none in a configuration made without it (tests),
    // whose window reads the file itself.
    std::optional<IniFile> settingsFile;

    // The layouts chart pages are read by: the built-in ones, and from readLayouts() on those of
    // the "Layouts" folder with the one "[Sites] Layout" pins. Their problems() are told once at start.
    std::shared_ptr<const ChartLayouts> layouts = ChartLayouts::builtIn();

    QDate saveDate() const { return today ? today() : clock().date(); }

    // "MyIni.ini" in the program folder: the one place its path is made.
    QString settingsPath() const;
    // What the settings file holds, from the read at start when there was one; missing keys of
    // the window's place and size give `current`.
    StoredSettings storedSettings(const WindowPlacement& current = {}) const;

    // The build's addresses, the program folder and the user the program runs as.
    static AppConfig fromBuild();
    // What the program starts with: fromBuild(), with the addresses that the section "Sites" of
    // the settings file puts over the build's, and the language the file pins.
    static AppConfig fromBuildAndSettings();
    // Puts the descriptions of the "Layouts" folder, and the one the settings file pins, into
    // `layouts`. Their problems are worded as they are found: called once the program's texts are
    // installed in the language fromBuildAndSettings() found. A configuration made without the
    // settings file (tests) keeps the layouts it was given.
    void readLayouts();
};

} // namespace veltro
