#pragma once

#include "app/banner/BannerBrowser.h"

#include <QObject>

namespace veltro {

// The root of the banner's plugin: everything that needs the web engine lies behind it, so
// that the program itself does not link the engine and starts without loading it.
class WebEngineBannerPlugin : public QObject, public BannerBrowserFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VELTRO_BANNER_BROWSER_FACTORY_IID)
    Q_INTERFACES(veltro::BannerBrowserFactory)

public:
    WebEngineBannerPlugin();

    BannerBrowser* createBrowser(QWidget* parent, BannerBrowser::Events events) override;
};

} // namespace veltro
