#pragma once

#include "app/banner/BannerBrowser.h"

#include <QString>

namespace veltro {

// Loads the banner's web engine plugin and gives its browser factory, which lives as long
// as the program: the plugin is never unloaded. Loading it again gives the same factory.
// Throws std::runtime_error naming the file and the reason when the file cannot be loaded
// or is not the banner's plugin.
BannerBrowserFactory& loadBannerBrowserFactory(const QString& pluginFile);

} // namespace veltro
