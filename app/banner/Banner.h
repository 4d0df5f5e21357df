#pragma once

#include "app/banner/BannerBrowser.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QUrl>
#include <QWidget>

#include <functional>

namespace veltro {

// The advertisement banner in the corner of the main window. Its browser is created by the
// first Button1Click (the scan clicks the hidden button), so that no page is fetched, and no
// web engine loaded, before the first scan; each navigation hides the panel until the new
// page is there. A still picture covers the browser until its page has loaded, and again
// whenever a page fails to (no network, no such page), so that the engine's broken-page
// picture never shows; without a web engine the panel shows the still picture alone.
class Banner : public QObject
{
    Q_OBJECT

public:
    // Gives the factory of the banner's browsers at the first Button1Click; throws when there
    // is none to be had (the web engine plugin is missing or broken). An empty source means
    // that the web engine is not to be loaded at all.
    using BrowserFactorySource = std::function<BannerBrowserFactory&()>;

    // Where the browser, and the still picture in its stead, lie in the panel.
    static constexpr QRect BrowserGeometry{6, 6, 347, 83};

    // stillPicture, a child of sPanel1 where the browser goes, may be null.
    Banner(QWidget* sPanel1, QWidget* stillPicture, QUrl bannerPage, BrowserFactorySource browserFactory,
           QObject* parent = nullptr);

    // Null until the first Button1Click, and for good when no browser could be had.
    BannerBrowser* browser() const { return m_browserWidget ? m_browser : nullptr; }
    QUrl bannerPage() const { return m_bannerPage; }

public Q_SLOTS:
    // When the browser cannot be had, the error escapes this first click only (to be shown
    // once); the banner then stays hidden and later clicks do nothing.
    void Button1Click();
    void WebBrowser1BeforeNavigate2();
    void WebBrowser1NavigateComplete2();
    void WebBrowser1DocumentComplete(bool loaded);

private:
    void createBrowser();
    void applyStyling();
    void showStillPicture(bool shown);

    QPointer<QWidget> m_panel;
    QPointer<QWidget> m_stillPicture;
    QUrl m_bannerPage;
    BrowserFactorySource m_browserFactory;
    bool m_unavailable = false;
    BannerBrowser* m_browser = nullptr;
    QPointer<QWidget> m_browserWidget;
};

} // namespace veltro
