#pragma once

#include "receivers/OrbitalPosition.h"
#include "table/ChannelRow.h"

#include <QList>

namespace veltro {

// One satellite's channels in table order, with what a list of several satellites needs of it.
struct SatelliteChannels
{
    OrbitalPosition position;
    QList<ChannelRow> rows;
    int satIpSource = 1; // the SAT>IP server's src= for this satellite (its DiSEqC input)
};

} // namespace veltro
