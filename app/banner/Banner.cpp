#include "app/banner/Banner.h"

#include "app/banner/BannerStyling.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace veltro {

Banner::Banner(QWidget* sPanel1, QWidget* stillPicture, QUrl bannerPage, BrowserFactorySource browserFactory,
               QObject* parent)
    : QObject(parent), m_panel(sPanel1), m_stillPicture(stillPicture), m_bannerPage(std::move(bannerPage)),
      m_browserFactory(std::move(browserFactory))
{
    if (m_stillPicture)
        m_stillPicture->setGeometry(BrowserGeometry);
    if (m_panel)
        m_panel->hide();
}

void Banner::Button1Click()
{
    if (!m_panel || m_unavailable)
        return;
    if (!m_browserFactory) {
        m_panel->show();
        return;
    }
    if (!browser())
        createBrowser();
    m_browser->navigate(m_bannerPage);
}

void Banner::createBrowser()
{
    BannerBrowserFactory* factory = nullptr;
    try {
        factory = &m_browserFactory();
    } catch (...) {
        // Said once; the banner is not worth a message at every scan.
        m_unavailable = true;
        throw;
    }
    // The browser may outlive the banner (it belongs to the panel): its events must not
    // reach a banner that is gone.
    const QPointer<Banner> self(this);
    const auto call = [self](auto handler) {
        return [self, handler](auto... loaded) {
            if (self)
                (self->*handler)(loaded...);
        };
    };
    m_browser = factory->createBrowser(m_panel, {call(&Banner::WebBrowser1BeforeNavigate2),
                                                 call(&Banner::WebBrowser1NavigateComplete2),
                                                 call(&Banner::WebBrowser1DocumentComplete)});
    m_browserWidget = m_browser->widget();
    m_browserWidget->setObjectName(u"WebBrowser1"_s);
    m_browserWidget->setGeometry(BrowserGeometry);
    m_browserWidget->show();
    showStillPicture(true);
}

void Banner::WebBrowser1BeforeNavigate2()
{
    if (m_panel)
        m_panel->hide();
    showStillPicture(true);
}

void Banner::WebBrowser1NavigateComplete2()
{
    if (m_panel)
        m_panel->show();
    // The body may not exist yet; the styling then stops quietly and the one at the end of
    // the load completes it.
    applyStyling();
}

void Banner::WebBrowser1DocumentComplete(bool loaded)
{
    applyStyling();
    showStillPicture(!loaded);
}

void Banner::showStillPicture(bool shown)
{
    if (!m_stillPicture)
        return;
    m_stillPicture->setVisible(shown);
    if (shown)
        m_stillPicture->raise();
}

void Banner::applyStyling()
{
    if (BannerBrowser* shown = browser())
        shown->runScript(BannerStyling::stylingScript());
}

} // namespace veltro
