#pragma once

#include <QString>

namespace veltro {

// A chart page is not trusted when it would drop more than this share of a base's channels: a
// site down for maintenance, or a page cut short, must not look like hundreds of channels gone.
inline constexpr int DefaultLossGuardPercent = 30;
// A loss this small is news, whatever share of a small base it is: a base of one channel whose
// channel went, or one whose language the user no longer ticks, is not a broken page.
inline constexpr qsizetype HandfulOfChannels = 5;

// What a fresh page is judged by: the base's rows and how many of them it no longer has, and the
// chart rows read from it against those read from the last trusted page of that address.
struct PageLoss
{
    qsizetype baseRows = 0;
    qsizetype goneRows = 0;
    int chartRows = 0;
    int lastChartRows = -1; // -1: not known
};

// Why the page is not to be trusted, in words for the user; empty when it may be. It is not when
// more than `percent` % of the base's channels would go (and more than a handful of them), or
// when it has more than `percent` % fewer chart rows than last time (again more than a handful).
// 100 % or more trusts every page.
QString pageDistrust(const PageLoss& loss, int percent);

} // namespace veltro
