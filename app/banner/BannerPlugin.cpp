#include "app/banner/BannerPlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

#include <stdexcept>

namespace veltro {

namespace {

[[noreturn]] void fail(const QString& pluginFile, const QString& reason)
{
    const QString text = QCoreApplication::translate("BannerPlugin", "Не удалось загрузить модуль баннера %1: %2")
                             .arg(QDir::toNativeSeparators(pluginFile), reason);
    throw std::runtime_error(text.toStdString());
}

} // namespace

BannerBrowserFactory& loadBannerBrowserFactory(const QString& pluginFile)
{
    // QPluginLoader looks an empty or relative name up in the library paths; the banner's
    // plugin is only ever the file it was given.
    if (pluginFile.isEmpty() || QDir::isRelativePath(pluginFile))
        fail(pluginFile, QCoreApplication::translate("BannerPlugin", "это не полный путь к файлу"));
    QPluginLoader loader(pluginFile);
    QObject* root = loader.instance();
    if (!root)
        fail(pluginFile, loader.errorString());
    auto* factory = qobject_cast<BannerBrowserFactory*>(root);
    if (!factory)
        fail(pluginFile,
             QCoreApplication::translate("BannerPlugin", "это модуль Qt, но не тот, что показывает баннер"));
    return *factory;
}

} // namespace veltro
