#include "tools/sample-chart-site/SampleChartSite.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <mutex>

using namespace Qt::StringLiterals;

// Q_INIT_RESOURCE declares the generated initialiser in the namespace it is used in, so it has
// to be used outside namespace veltro; the linker would drop the pages of this static library
// if nothing referred to them.
static void registerSamplePages()
{
    Q_INIT_RESOURCE(sample_chart_site);
}

namespace veltro {

namespace {

const QString PagesRoot = u":/sample-chart-site/"_s;

QByteArray page(const QString& name)
{
    QFile file(PagesRoot + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("sample chart site: the page %s is not among the resources", qPrintable(name));
    return file.readAll();
}

http::ScriptedResponse htmlPage(const QString& name)
{
    return http::ScriptedResponse::ok(page(name));
}

} // namespace

SampleChartSite::SampleChartSite(QObject* parent) : QObject(parent)
{
    static std::once_flag once;
    std::call_once(once, registerSamplePages);

    // The scripted server starts listening at once on a port of its own choosing; the site
    // listens only where it is told.
    m_server.close();

    m_server.setResponse("/", htmlPage(u"index.html"_s));
    m_server.setResponse("/reklama.html", htmlPage(u"reklama.html"_s));
    serveCharts(QString());
    // The second chart set is a site of its own below this folder, so that Veltro is pointed at
    // it by its chart site address alone.
    const QString secondSet = u"table-per-transponder/"_s;
    m_server.setResponse("/" + secondSet.toUtf8(), htmlPage(secondSet + u"index.html"_s));
    serveCharts(secondSet);
    const QString thirdSet = u"transponder-spans/"_s;
    m_server.setResponse("/" + thirdSet.toUtf8(), htmlPage(thirdSet + u"index.html"_s));
    serveCharts(thirdSet);

    http::ScriptedResponse notFound =
        http::ScriptedResponse::ok("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>404</title></head>"
                                   "<body><p>Нет такой страницы.</p></body></html>"_ba);
    notFound.status = 404;
    m_server.setDefaultResponse(notFound);
}

void SampleChartSite::serveCharts(const QString& folder)
{
    // One chart per file, named by its position: the pages decide which positions are served.
    QDirIterator charts(PagesRoot + folder + u"charts"_s, {u"*.html"_s}, QDir::Files);
    while (charts.hasNext()) {
        const QFileInfo chart(charts.next());
        m_server.setResponse("/" + folder.toUtf8() + "charts?position=" + chart.completeBaseName().toUtf8(),
                             htmlPage(folder + u"charts/"_s + chart.fileName()));
    }
}

bool SampleChartSite::listen(quint16 port)
{
    return m_server.listen(port);
}

QUrl SampleChartSite::baseAddress() const
{
    if (!m_server.isListening())
        return {};
    return QUrl(u"http://127.0.0.1:"_s + QString::number(m_server.port()));
}

} // namespace veltro
