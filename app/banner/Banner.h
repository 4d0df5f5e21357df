#pragma once

#include "platform/desktop/WebBrowser.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace veltro {

// The advertisement banner in the corner of the main window. Its browser is created by the
// first Button1Click (the scan clicks the hidden button), so that no page is fetched before
// the first scan; each navigation hides the panel until the new page is there.
class Banner : public QObject
{
    Q_OBJECT

public:
    Banner(QWidget* sPanel1, QUrl bannerPage, QObject* parent = nullptr);

    // Null until the first Button1Click.
    WebBrowser* browser() const { return m_browser; }
    QUrl bannerPage() const { return m_bannerPage; }

public Q_SLOTS:
    void Button1Click();
    void WebBrowser1BeforeNavigate2();
    void WebBrowser1NavigateComplete2();
    void WebBrowser1DocumentComplete();

private:
    void applyStyling();

    QPointer<QWidget> m_panel;
    QUrl m_bannerPage;
    QPointer<WebBrowser> m_browser;
};

} // namespace veltro
