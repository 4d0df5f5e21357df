#include "app/AppConfig.h"

#include "veltro/BuildSettings.h"

#include <QCoreApplication>

namespace veltro {

AppConfig AppConfig::fromBuild()
{
    AppConfig config;
    config.chartSite = QUrl(QString::fromUtf8(build::chartSite));
    config.chartHome = QUrl(QString::fromUtf8(build::chartHome));
    config.makersSite = QUrl(QString::fromUtf8(build::makersSite));
    config.bannerPage = QUrl(QString::fromUtf8(build::bannerPage));
    config.downloadTimeout = std::chrono::seconds(build::downloadTimeoutSeconds);
    config.programFolder = QCoreApplication::applicationDirPath() + u'/';
    return config;
}

} // namespace veltro
