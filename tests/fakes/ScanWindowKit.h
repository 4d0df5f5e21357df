#pragma once

// What the tests that scan through the real window share: an opener that opens nothing, small
// chart pages, and the window's configuration against local servers.

#include "app/AppConfig.h"
#include "platform/desktop/Shell.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>

namespace veltro::test {

using namespace Qt::StringLiterals;

class NoOpener : public AddressOpener
{
public:
    void open(const QUrl&) override {}
};

inline QByteArray chartPage(const QByteArray& rows)
{
    return "<html><body><table>" + rows + "</table></body></html>";
}

inline QByteArray transponderRow(const QByteArray& text)
{
    return "<tr><td>pos</td><td>" + text + "</td><td></td><td></td><td></td></tr>";
}

inline QByteArray channelRow(const QByteArray& name, const QByteArray& audio = "rus", const QByteArray& coding = "FTA")
{
    return "<tr><td></td><td>1</td><td>" + name + "</td><td>TV</td><td>" + coding +
           "</td><td></td><td></td><td></td><td>MPEG-2</td><td>" + audio + "</td><td></td></tr>";
}

// Charts from chartSite; the makers' site and the banner page from makersSite; the files in
// folder; a short pause after each download.
inline AppConfig scanWindowConfig(const QUrl& chartSite, const QUrl& makersSite, const QString& folder,
                                  const QString& bannerPlugin, std::chrono::seconds downloadTimeout)
{
    AppConfig config;
    config.chartSite = chartSite;
    config.chartHome = chartSite;
    config.makersSite = makersSite;
    config.bannerPage = QUrl(makersSite.toString() + u"/reklama.html"_s);
    config.bannerPlugin = bannerPlugin;
    config.programFolder = folder.endsWith(u'/') ? folder : folder + u'/';
    config.downloadTimeout = downloadTimeout;
    config.downloadPause = std::chrono::milliseconds(20);
    return config;
}

} // namespace veltro::test
