/*
 * Judges a fresh page by two losses, base channels gone and chart rows fewer than last time, and
 * returns the first reason for distrust or an empty string.
 */
#include "watch/PageTrust.h"

#include <QCoreApplication>

namespace veltro {

namespace {

// The texts' context in the catalogue.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(PageTrust)
};

} // namespace

QString pageDistrust(const PageLoss& loss, int percent)
{
    if (percent >= 100)
        return {};
    const qint64 share = qMax(percent, 0);
    // In whole numbers: "more than 30 % of 10" is 4 or more.
    const bool many = loss.goneRows > HandfulOfChannels;
    // With 20 base rows and 30 %, 6 gone gives 600 against 600 and passes, while 7 gives 700 and
    // does not.
    if (loss.baseRows > 0 && many && qint64(loss.goneRows) * 100 > qint64(loss.baseRows) * share) {
        return Texts::tr("страница не вызывает доверия: с ней ушло бы %1 из %2 каналов базы, больше %3 %")
            .arg(loss.goneRows)
            .arg(loss.baseRows)
            .arg(share);
    }
    const bool fewer = loss.lastChartRows - loss.chartRows > HandfulOfChannels;
    // An unknown last count, -1, fails the first test, so nothing is compared.
    if (loss.lastChartRows > 0 && fewer && qint64(loss.chartRows) * 100 < qint64(loss.lastChartRows) * (100 - share)) {
        return Texts::tr("страница не вызывает доверия: в её таблице %1 строк каналов, а в прошлый раз было %2")
            .arg(loss.chartRows)
            .arg(loss.lastChartRows);
    }
    return {};
}

} // namespace veltro
