#include "app/banner/plugin/WebBrowser.h"

#include <QUuid>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

// The web engine has no signal for "the new document is committed". A script injected at
// document creation runs exactly then, and tells us through a console message that carries
// a token of this page, which the page's own scripts cannot see.
class BrowserPage : public QWebEnginePage
{
public:
    BrowserPage(QObject* parent, std::function<void()> onCommitted)
        : QWebEnginePage(parent), m_token(u"veltro-committed:"_s + QUuid::createUuid().toString(QUuid::WithoutBraces)),
          m_onCommitted(std::move(onCommitted))
    {
        QWebEngineScript script;
        script.setName(u"veltro-commit-notice"_s);
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(QWebEngineScript::ApplicationWorld);
        script.setRunsOnSubFrames(false);
        script.setSourceCode(u"console.log('%1');"_s.arg(m_token));
        scripts().insert(script);
    }

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override
    {
        if (message == m_token) {
            m_onCommitted();
            return;
        }
        QWebEnginePage::javaScriptConsoleMessage(level, message, line, source);
    }

private:
    QString m_token;
    std::function<void()> m_onCommitted;
};

} // namespace

WebBrowser::WebBrowser(QWidget* parent) : QWebEngineView(parent)
{
    auto* browserPage = new BrowserPage(this, [this] { onCommitted(); });
    setPage(browserPage);
    connect(browserPage, &QWebEnginePage::loadStarted, this, &WebBrowser::onLoadStarted);
    connect(browserPage, &QWebEnginePage::loadFinished, this, &WebBrowser::onLoadFinished);
}

void WebBrowser::runScript(const QString& script)
{
    page()->runJavaScript(script, QWebEngineScript::ApplicationWorld);
}

void WebBrowser::onLoadStarted()
{
    m_navigating = true;
    m_committed = false;
    Q_EMIT beforeNavigate();
}

void WebBrowser::onCommitted()
{
    if (!m_navigating || m_committed)
        return;
    m_committed = true;
    Q_EMIT navigateComplete();
}

void WebBrowser::onLoadFinished(bool loaded)
{
    // A navigation that ended without a committed document of ours (stopped, or a page the
    // script does not reach) still completes, so that whoever waits for it is not left
    // hanging.
    onCommitted();
    m_navigating = false;
    Q_EMIT documentComplete(loaded);
}

} // namespace veltro
