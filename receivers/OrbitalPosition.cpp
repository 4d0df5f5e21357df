/*
 * Converts between an orbital position held in tenths of a degree and its written forms, and finds
 * such a position in a satellite's name.
 */
#include "receivers/OrbitalPosition.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace veltro {

QString OrbitalPosition::text() const
{
    return u"%1.%2%3"_s.arg(tenths / 10).arg(tenths % 10).arg(QChar(east ? u'E' : u'W'));
}

QString OrbitalPosition::fileTag() const
{
    return QString::number(tenths) + (east ? u'e' : u'w');
}

std::optional<OrbitalPosition> positionFromName(QStringView name)
{
    // The last "<degrees>[.<tenth>][°]<E|W>" standing as a word of its own.
    static const QRegularExpression position(u"(?:^|\\s)(\\d{1,3})(?:\\.(\\d))?\\d*\\s*°?\\s*([EW])\\b"_s);
    // Later matches overwrite earlier ones, so the last valid position wins. "36°E" has no tenth
    // and gives 360; anything above 1800 is passed over, keeping what was found before.
    std::optional<OrbitalPosition> found;
    auto matches = position.globalMatch(name);
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        const int degrees = m.capturedView(1).toInt();
        const int tenth = m.capturedView(2).isEmpty() ? 0 : m.capturedView(2).toInt();
        const int tenths = degrees * 10 + tenth;
        if (tenths > 1800)
            continue;
        found = OrbitalPosition{tenths, m.capturedView(3) == u"E"};
    }
    return found;
}

} // namespace veltro
