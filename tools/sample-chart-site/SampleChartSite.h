#pragma once

#include "tools/http/ScriptedHttpServer.h"

#include <QObject>
#include <QString>
#include <QUrl>

namespace veltro {

// A local stand-in for the chart site and the makers' site, so that Veltro can be run and its
// window tested without the network: "/charts?position=N" for every position of the satellite
// list, the banner page "/reklama.html" and an index page "/", all kept inside the program as
// resources. The same satellites' charts in the layout "table-per-transponder" are a second
// chart site below "/table-per-transponder": "/table-per-transponder/charts?position=N" and its
// index "/table-per-transponder/". Any other target is answered 404. It listens on 127.0.0.1 only.
class SampleChartSite : public QObject
{
    Q_OBJECT

public:
    explicit SampleChartSite(QObject* parent = nullptr);

    // Listens on `port` of 127.0.0.1; 0 takes any free port. False when the port cannot be had
    // (already taken, say); errorString() then tells why.
    bool listen(quint16 port = 0);
    bool isListening() const { return m_server.isListening(); }
    // "http://127.0.0.1:PORT", without a trailing "/"; empty while it listens nowhere.
    QUrl baseAddress() const;
    QString errorString() const { return m_server.errorString(); }

private:
    // The charts of pages/<folder>charts/ as "/<folder>charts?position=N"; folder is empty or
    // ends with "/".
    void serveCharts(const QString& folder);

    http::ScriptedHttpServer m_server;
};

} // namespace veltro
