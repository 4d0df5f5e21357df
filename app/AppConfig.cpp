#include "app/AppConfig.h"

#include "platform/fs/FilesFolder.h"
#include "veltro/BuildSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace veltro {

namespace {

// The first of the build's plugin folders that holds the plugin; when none does, the last
// one, where an install puts it, so that the error names the place the plugin is missing from.
QString bannerPluginBesideProgram(const QString& programDir)
{
    const QDir program(programDir);
    const QString file = QString::fromUtf8(build::bannerPluginFile);
    QString candidate;
    for (const char* folder : build::bannerPluginFolders) {
        candidate = QDir::cleanPath(program.absoluteFilePath(QString::fromUtf8(folder) + u'/' + file));
        if (QFileInfo::exists(candidate))
            break;
    }
    return candidate;
}

} // namespace

AppConfig AppConfig::fromBuild()
{
    AppConfig config;
    config.chartSite = QUrl(QString::fromUtf8(build::chartSite));
    config.chartHome = QUrl(QString::fromUtf8(build::chartHome));
    config.makersSite = QUrl(QString::fromUtf8(build::makersSite));
    config.bannerPage = QUrl(QString::fromUtf8(build::bannerPage));
    config.bannerPlugin = bannerPluginBesideProgram(QCoreApplication::applicationDirPath());
    config.downloadTimeout = std::chrono::seconds(build::downloadTimeoutSeconds);
    config.programFolder = filesFolder(QCoreApplication::applicationDirPath());
    return config;
}

} // namespace veltro
