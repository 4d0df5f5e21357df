/*
 * Packs an interval's transponder and look numbers into one SQL column and takes them apart again
 * when a row is read. Rows must be read with the span their SELECT was built with, as another
 * divisor would give other numbers. The catalogue is held by reference and must outlive the
 * object.
 */
#include "history/ChannelColumns.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace veltro::history {

namespace {

// The least span: a file's looks stay far below it, and the packed number stays the same for
// every file of a few million looks.
constexpr qint64 LeastSpan = qint64(1) << 24;

qint64 spanOf(const HistoryCatalogue& catalogue)
{
    // Doubling stops at the first power of two above the highest look: 16777216 gives 33554432.
    // The limit of 2^62 keeps the shift from overflowing.
    qint64 span = LeastSpan;
    while (span <= catalogue.highestLookId() && span < (qint64(1) << 62))
        span <<= 1;
    return span;
}

ChannelRow chartRow(const QString& transponder, const QString& name, const Look& look, const HistoryCatalogue& texts)
{
    const QString& coding = texts.text(look.coding);
    ChannelRow row;
    row.cells = {QString(), transponder, name, texts.text(look.audio), texts.text(look.video), coding};
    row.pictures[NameCell] = CellPicture::Television;
    row.pictures[CodingCell] = coding == FreeToAirCoding ? CellPicture::FreeToAir : CellPicture::Encrypted;
    return row;
}

} // namespace

ChannelColumns::ChannelColumns(const HistoryCatalogue& catalogue) : m_catalogue(catalogue), m_span(spanOf(catalogue)) {}

bool ChannelColumns::fit(const HistoryCatalogue& catalogue)
{
    const qint64 span = spanOf(catalogue);
    // At the limit the span may still not exceed the look, hence the first test. The second keeps
    // transponder * span + look within qint64, since (transponder + 1) * span still fits.
    return catalogue.highestLookId() < span && catalogue.highestTextId() < std::numeric_limits<qint64>::max() / span;
}

QString ChannelColumns::select() const
{
    return u"transponder * %1 + look, CAST(name AS BLOB)"_s.arg(m_span);
}

ChannelRow ChannelColumns::row(const QSqlQuery& query, int column) const
{
    // With a span of 16777216, transponder 3 and look 5 come as 50331653; division gives back 3,
    // the remainder 5.
    const qint64 packed = query.value(column).toLongLong();
    return chartRow(m_catalogue.text(packed / m_span), QString::fromUtf8(query.value(column + 1).toByteArray()),
                    m_catalogue.look(packed % m_span), m_catalogue);
}

} // namespace veltro::history
