#include "app/banner/Banner.h"

#include "app/banner/BannerStyling.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

constexpr QRect BrowserGeometry(6, 6, 347, 83);

} // namespace

Banner::Banner(QWidget* sPanel1, QUrl bannerPage, QObject* parent)
    : QObject(parent), m_panel(sPanel1), m_bannerPage(std::move(bannerPage))
{
    if (m_panel)
        m_panel->hide();
}

void Banner::Button1Click()
{
    if (!m_panel)
        return;
    if (!m_browser) {
        m_browser = new WebBrowser(m_panel);
        m_browser->setObjectName(u"WebBrowser1"_s);
        m_browser->setGeometry(BrowserGeometry);
        connect(m_browser, &WebBrowser::beforeNavigate, this, &Banner::WebBrowser1BeforeNavigate2);
        connect(m_browser, &WebBrowser::navigateComplete, this, &Banner::WebBrowser1NavigateComplete2);
        connect(m_browser, &WebBrowser::documentComplete, this, &Banner::WebBrowser1DocumentComplete);
        m_browser->show();
    }
    m_browser->load(m_bannerPage);
}

void Banner::WebBrowser1BeforeNavigate2()
{
    if (m_panel)
        m_panel->hide();
}

void Banner::WebBrowser1NavigateComplete2()
{
    if (m_panel)
        m_panel->show();
    // The body may not exist yet; the styling then stops quietly and the one at the end of
    // the load completes it.
    applyStyling();
}

void Banner::WebBrowser1DocumentComplete()
{
    applyStyling();
}

void Banner::applyStyling()
{
    if (m_browser)
        m_browser->runScript(BannerStyling::stylingScript());
}

} // namespace veltro
