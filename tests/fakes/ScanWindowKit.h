#pragma once

// What the tests that drive the real window share: an opener that opens nothing, finding a
// control, small chart pages, and the window's configuration against local servers.

#include "app/AppConfig.h"
#include "platform/desktop/Shell.h"

#include <QByteArray>
#include <QPushButton>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <chrono>

namespace veltro::test {

using namespace Qt::StringLiterals;

class NoOpener : public AddressOpener
{
public:
    void open(const QUrl&) override {}
};

// A control of the window by its object name. Ends the run when there is none: every later
// step would fail, and less clearly.
template <typename W = QWidget> W* controlOf(const QWidget& window, const QString& name)
{
    auto* widget = window.findChild<W*>(name);
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

// A scan has ended when the scan button and the window take input again.
inline bool scanEnded(const QWidget& window)
{
    return controlOf<QPushButton>(window, u"BitBtnGo"_s)->isEnabled() && window.isEnabled();
}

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
// folder; a short pause after each download, and between the requests of a check.
inline AppConfig scanWindowConfig(const QUrl& chartSite, const QUrl& makersSite, const QString& folder,
                                  const QString& bannerPlugin, std::chrono::seconds downloadTimeout)
{
    AppConfig config;
    config.sites.chartSite = chartSite;
    config.sites.chartHome = chartSite;
    config.sites.makersSite = makersSite;
    config.sites.bannerPage = QUrl(makersSite.toString() + u"/reklama.html"_s);
    config.bannerPlugin = bannerPlugin;
#ifdef VELTRO_NO_WEB_ENGINE
    config.webEngine = false;
#endif
    config.programFolder = folder.endsWith(u'/') ? folder : folder + u'/';
    config.downloadTimeout = downloadTimeout;
    config.downloadPause = std::chrono::milliseconds(20);
    config.manners.pause = std::chrono::milliseconds(10);
    return config;
}

} // namespace veltro::test
