#include "platform/net/RetryAfter.h"

#include <QLocale>
#include <QString>

#include <array>
#include <limits>

namespace veltro {

namespace {

// Day and month names are English whatever the user's language.
QDateTime httpDate(const QString& text)
{
    static constexpr std::array Formats = {
        "ddd, dd MMM yyyy HH:mm:ss 'GMT'",  // IMF-fixdate
        "dddd, dd-MMM-yy HH:mm:ss 'GMT'",   // RFC 850
        "ddd MMM d HH:mm:ss yyyy",          // asctime, the day padded with a blank
    };
    const QLocale c = QLocale::c();
    const QString simplified = text.simplified();
    for (const char* format : Formats) {
        QDateTime at = c.toDateTime(simplified, QString::fromLatin1(format));
        if (!at.isValid())
            continue;
        // Two-digit years of the RFC 850 form are this century's.
        if (at.date().year() < 1970)
            at = at.addYears(100);
        return QDateTime(at.date(), at.time(), Qt::UTC);
    }
    return {};
}

} // namespace

std::optional<std::chrono::seconds> retryAfterDelay(const QByteArray& value, const QDateTime& now)
{
    const QByteArray trimmed = value.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool isNumber = false;
    const qulonglong seconds = trimmed.toULongLong(&isNumber);
    if (isNumber) {
        // A server asking for more than a lifetime is asking for a very long time.
        constexpr qulonglong Longest = std::numeric_limits<int>::max();
        return std::chrono::seconds(qMin(seconds, Longest));
    }
    const QDateTime at = httpDate(QString::fromLatin1(trimmed));
    if (!at.isValid())
        return std::nullopt;
    return std::chrono::seconds(qMax<qint64>(0, now.secsTo(at)));
}

} // namespace veltro
