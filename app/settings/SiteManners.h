#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

namespace veltro {

class IniFile;

// How the program behaves towards the chart site, and how far it trusts what the site sends.
// The build fixes the defaults; "[Sites] UserAgent", "[Sites] Pause" (seconds) and
// "[Options] LossGuard" (a percentage) of the settings file may change them. The program reads
// these keys and never writes them.
struct SiteManners
{
    QByteArray userAgent;
    // At least this long between two requests to one host, in a check of many satellites.
    std::chrono::milliseconds pause{2000};
    // A page dropping more than this share of a base's channels is not trusted.
    int lossGuardPercent = 30;
};

// "Veltro/<version> (+<address>)": who asks, and where to find out about it.
QByteArray defaultUserAgent(const QString& version, const QString& projectAddress);

// The defaults with what the file sets put over them. A value that cannot be read (a pause that
// is no number of seconds from 0 to 600, a share that is no whole percentage from 0 to 100, a
// user agent that is empty or not plain ASCII text) keeps the default.
SiteManners readSiteManners(const IniFile& ini, SiteManners defaults);

} // namespace veltro
