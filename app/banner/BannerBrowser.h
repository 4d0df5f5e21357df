#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>
#include <QtPlugin>

#include <functional>

namespace veltro {

// What the banner needs of its browser. The browser lives in a plugin of its own, so that
// the web engine is loaded at the first scan rather than linked into every start.
//
// Each navigation reports three steps, each once and in this order, also when it fails and
// the browser shows an error page: it begins, the new document has been committed and may
// still lack its body, the document has finished loading, with whether the page itself
// arrived (not an error page: no answer, an HTTP error such as 404). Navigations are never
// cancelled.
class BannerBrowser
{
public:
    struct Events
    {
        std::function<void()> beforeNavigate;
        std::function<void()> navigateComplete;
        std::function<void(bool loaded)> documentComplete;
    };

    virtual ~BannerBrowser() = default;

    // The browser's own widget; it is the browser, so deleting it deletes the browser too.
    virtual QWidget* widget() = 0;
    virtual void navigate(const QUrl& address) = 0;
    // Runs on the document shown, in a world of its own so that the page's scripts cannot
    // interfere; the DOM is shared. Errors raised by the script are not reported.
    virtual void runScript(const QString& script) = 0;
};

// The plugin's root object implements this.
class BannerBrowserFactory
{
public:
    virtual ~BannerBrowserFactory() = default;

    // A new browser whose widget is a child of parent; it reports its steps through events,
    // on the GUI thread, for as long as its widget lives.
    virtual BannerBrowser* createBrowser(QWidget* parent, BannerBrowser::Events events) = 0;
};

} // namespace veltro

#define VELTRO_BANNER_BROWSER_FACTORY_IID "org.veltro.BannerBrowserFactory/1.1"
Q_DECLARE_INTERFACE(veltro::BannerBrowserFactory, VELTRO_BANNER_BROWSER_FACTORY_IID)
