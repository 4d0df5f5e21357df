#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace veltro {

// A satellite's place in the sky, in tenths of a degree east or west of Greenwich.
struct OrbitalPosition
{
    int tenths = 0; // 0..1800
    bool east = true;

    bool operator==(const OrbitalPosition&) const = default;

    // "13.0E", "4.0W", as VDR's sources and the satellites' names write it.
    QString text() const;
    // Tenths counted eastwards round the circle: 130 for 13.0E, 3560 for 4.0W.
    int eastwardTenths() const { return east || tenths == 0 ? tenths : 3600 - tenths; }
    // A file name's part: "130e", "40w".
    QString fileTag() const;
};

// The position a satellite's name ends on ("Amos 4.0°W", "Eurobird 9A 9.0E",
// "Eutelsat W4W7 36°E"); none when the name gives none.
std::optional<OrbitalPosition> positionFromName(QStringView name);

} // namespace veltro
