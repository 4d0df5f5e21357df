#include "app/banner/BannerPlugin.h"

#include <QDir>
#include <QPluginLoader>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

[[noreturn]] void fail(const QString& pluginFile, const QString& reason)
{
    const QString text = u"Cannot load the banner plugin %1: %2"_s.arg(QDir::toNativeSeparators(pluginFile), reason);
    throw std::runtime_error(text.toStdString());
}

} // namespace

BannerBrowserFactory& loadBannerBrowserFactory(const QString& pluginFile)
{
    // QPluginLoader looks an empty or relative name up in the library paths; the banner's
    // plugin is only ever the file it was given.
    if (pluginFile.isEmpty() || QDir::isRelativePath(pluginFile))
        fail(pluginFile, u"not an absolute file name"_s);
    QPluginLoader loader(pluginFile);
    QObject* root = loader.instance();
    if (!root)
        fail(pluginFile, loader.errorString());
    auto* factory = qobject_cast<BannerBrowserFactory*>(root);
    if (!factory)
        fail(pluginFile, u"it is a Qt plugin, but not one that makes the banner's browser"_s);
    return *factory;
}

} // namespace veltro
