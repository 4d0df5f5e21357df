/*
 * Puts the settings file's values over the build's defaults one key at a time. Each text is parsed
 * and checked by itself, and one that fails leaves that field's default alone without touching the
 * others.
 */
#include "app/settings/SiteManners.h"

#include "app/settings/IniFile.h"
#include "app/settings/SettingsKeys.h"

#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

constexpr double LongestPauseSeconds = 600;

bool isHeaderText(const QString& text)
{
    // The loop below would accept an empty text, so a missing key has to be refused here.
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        // Keeps CR and LF out of the request header, and leaves nothing that toLatin1() could
        // lose.
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

QString valueOf(const IniFile& ini, settingskeys::Key key)
{
    return ini.value(key.section, key.name);
}

} // namespace

QByteArray defaultUserAgent(const QString& version, const QString& projectAddress)
{
    return u"Veltro/%1 (+%2)"_s.arg(version, projectAddress).toLatin1();
}

SiteManners readSiteManners(const IniFile& ini, SiteManners defaults)
{
    SiteManners manners = std::move(defaults);
    if (const QString agent = valueOf(ini, settingskeys::UserAgent); isHeaderText(agent))
        manners.userAgent = agent.toLatin1();

    // A decimal point or a comma: the file is written by hand, in either habit.
    QString pause = valueOf(ini, settingskeys::Pause);
    bool isNumber = false;
    const double seconds = QLocale::c().toDouble(pause.replace(u',', u'.'), &isNumber);
    // "1,5" arrives here as 1.5 and becomes 1500 ms; 0 is accepted and means no pause.
    if (isNumber && std::isfinite(seconds) && seconds >= 0 && seconds <= LongestPauseSeconds)
        manners.pause = std::chrono::milliseconds(std::llround(seconds * 1000));

    QString share = valueOf(ini, settingskeys::LossGuard).trimmed();
    if (share.endsWith(u'%'))
        share.chop(1);
    // "25 %" has lost its sign by now and the blank goes here, giving 25. isNumber is set afresh,
    // so the pause's outcome does not carry over.
    const int percent = share.trimmed().toInt(&isNumber);
    if (isNumber && percent >= 0 && percent <= 100)
        manners.lossGuardPercent = percent;
    return manners;
}

} // namespace veltro
