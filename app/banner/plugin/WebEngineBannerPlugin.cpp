#include "app/banner/plugin/WebEngineBannerPlugin.h"

#include "app/banner/plugin/WebBrowser.h"

#include <QCoreApplication>
#include <QOpenGLContext>

#include <utility>

// Qt's own, exported by Qt GUI; the web engine declares them the same way.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace veltro {

namespace {

// The web engine shares its OpenGL textures with the view through the application's global
// share context, and crashes without one. Asked for before the application object exists,
// that context would load the OpenGL driver at every start; the program leaves it out, and
// it is made here, when the engine is loaded, before the engine's first page looks for it.
void ensureGlobalShareContext()
{
    if (qt_gl_global_share_context())
        return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->create();
    qt_gl_set_global_share_context(context);
    // Views that share with that context (the engine's own among them) look for this.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

} // namespace

WebEngineBannerPlugin::WebEngineBannerPlugin()
{
    ensureGlobalShareContext();
}

BannerBrowser* WebEngineBannerPlugin::createBrowser(QWidget* parent, BannerBrowser::Events events)
{
    auto* browser = new WebBrowser(parent);
    // With the browser as context, the events end with its widget.
    connect(browser, &WebBrowser::beforeNavigate, browser, std::move(events.beforeNavigate));
    connect(browser, &WebBrowser::navigateComplete, browser, std::move(events.navigateComplete));
    connect(browser, &WebBrowser::documentComplete, browser, std::move(events.documentComplete));
    return browser;
}

} // namespace veltro
