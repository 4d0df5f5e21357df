/*
 * Builds the program's configuration in steps that rest on each other. The build's constants and
 * the program folder come first; the folder gives the path of the settings file, whose values are
 * then laid over the build's. The layout descriptions are read by a separate, later call. Stored
 * settings come from the file kept in the configuration when there is one, otherwise through a
 * SettingsFile made for that request.
 */
#include "app/AppConfig.h"

#include "app/settings/IniFile.h"
#include "app/settings/SettingsFile.h"
#include "platform/desktop/Privileges.h"
#include "platform/fs/FilesFolder.h"
#include "veltro/BuildSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace veltro {

QString privateLibraryPath(const QString& programDir, const QString& file)
{
    const QDir program(programDir);
    QString candidate;
    for (const char* folder : build::privateLibraryFolders) {
        // cleanPath() folds the ".." of a folder: with the program in /opt/v/bin, the folder
        // "../lib" and the file m.so give /opt/v/lib/m.so.
        candidate = QDir::cleanPath(program.absoluteFilePath(QString::fromUtf8(folder) + u'/' + file));
        if (QFileInfo::exists(candidate))
            break;
    }
    return candidate;
}

AppConfig AppConfig::fromBuild()
{
    AppConfig config;
    config.sites.chartSite = QUrl(QString::fromUtf8(build::chartSite));
    config.sites.chartHome = QUrl(QString::fromUtf8(build::chartHome));
    config.sites.makersSite = QUrl(QString::fromUtf8(build::makersSite));
    config.sites.bannerPage = QUrl(QString::fromUtf8(build::bannerPage));
    // None: a build without the web engine, whose banner stays a still picture.
    if (const QString plugin = QString::fromUtf8(build::bannerPluginFile); !plugin.isEmpty())
        config.bannerPlugin = privateLibraryPath(QCoreApplication::applicationDirPath(), plugin);
    config.downloadTimeout = std::chrono::seconds(build::downloadTimeoutSeconds);
    // The makers' site is the project's address, as the build has it: who asks, and where to
    // find out about it.
    config.manners.userAgent =
        defaultUserAgent(QString::fromUtf8(build::version), QString::fromUtf8(build::makersSite));
    // applicationDirPath() needs the application object, which runWindow() therefore makes first.
    config.programFolder = filesFolder(QCoreApplication::applicationDirPath());
    config.runsAsRoot = runsAsSuperuser();
    config.webEngine = build::bannerPluginFile[0] != '\0';
    return config;
}

AppConfig AppConfig::fromBuildAndSettings()
{
    AppConfig config = fromBuild();
    // settingsPath() needs the program folder that fromBuild() sets, and storedSettings() then
    // reads this loaded copy, so the order matters.
    config.settingsFile = IniFile::load(config.settingsPath());
    const StoredSettings stored = config.storedSettings();
    config.sites = withStoredSites(config.sites, stored.sites);
    config.storedLanguage = stored.windowLanguage;
    config.manners = readSiteManners(*config.settingsFile, config.manners);
    return config;
}

void AppConfig::readLayouts()
{
    if (!settingsFile)
        return;
    // ProgramWindows copies the configuration and gives these layouts to its parser, so a later
    // call here would not reach them.
    layouts = std::make_shared<const ChartLayouts>(
        ChartLayouts::load(programFolder + ChartLayouts::FolderName.toString(), storedPinnedLayout(*settingsFile)));
}

QString AppConfig::settingsPath() const
{
    return programFolder + SettingsFile::fileName();
}

StoredSettings AppConfig::storedSettings(const WindowPlacement& current) const
{
    return settingsFile ? SettingsFile::read(*settingsFile, current) : SettingsFile(settingsPath()).read(current);
}

} // namespace veltro
