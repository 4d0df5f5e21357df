#pragma once

#include <QString>
#include <QUrl>

#include <array>

namespace veltro {

// One entry of the satellite chooser: the satellite name as the user sees it and the
// chart site's number of its orbital position.
struct Satellite
{
    QString name;
    int position = -1; // -1 for the placeholder entry, which has no chart
};

inline constexpr int SatelliteCount = 19;

// The chooser's entries in order; entry 0 is the placeholder.
const std::array<Satellite, SatelliteCount>& satelliteTable();

// What the chooser shows for the entry: the satellite's name, or the placeholder's prompt in
// the window's language.
QString shownName(const Satellite& satellite);

// The chart page of entry `index`: the site's base address + "/charts?position=" + P.
// The placeholder and indices outside the table have no chart and give an empty address.
QUrl chartAddress(const QUrl& chartSite, int index);

} // namespace veltro
