#pragma once

#include <QString>
#include <QWebEngineView>

namespace veltro {

// A web view that reports a navigation in three steps: it begins (beforeNavigate), the new
// document has been committed and may still lack its body (navigateComplete), and the
// document has finished loading (documentComplete). Each navigation gives each signal once,
// in that order, also when it fails and the view shows an error page. Navigations are
// never cancelled.
class WebBrowser : public QWebEngineView
{
    Q_OBJECT

public:
    explicit WebBrowser(QWidget* parent = nullptr);

    // Runs in a world of its own, so that the page's scripts cannot interfere; the DOM is
    // shared. Errors raised by the script are not reported.
    void runScript(const QString& script);

Q_SIGNALS:
    void beforeNavigate();
    void navigateComplete();
    void documentComplete();

private:
    void onLoadStarted();
    void onCommitted();
    void onLoadFinished();

    bool m_navigating = false;
    bool m_committed = false;
};

} // namespace veltro
