#pragma once

#include "app/banner/BannerBrowser.h"

#include <QString>
#include <QWebEngineView>

namespace veltro {

// A web view that reports a navigation in three steps: it begins (beforeNavigate), the new
// document has been committed and may still lack its body (navigateComplete), and the
// document has finished loading (documentComplete). Each navigation gives each signal once,
// in that order, also when it fails and the view shows an error page; documentComplete says
// whether the page arrived. Navigations are never cancelled.
class WebBrowser : public QWebEngineView, public BannerBrowser
{
    Q_OBJECT

public:
    explicit WebBrowser(QWidget* parent = nullptr);

    QWidget* widget() override { return this; }
    void navigate(const QUrl& address) override { load(address); }
    void runScript(const QString& script) override;

Q_SIGNALS:
    void beforeNavigate();
    void navigateComplete();
    void documentComplete(bool loaded);

private:
    void onLoadStarted();
    void onCommitted();
    void onLoadFinished(bool loaded);

    bool m_navigating = false;
    bool m_committed = false;
};

} // namespace veltro
