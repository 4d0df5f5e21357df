#include "history/ChannelColumns.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace veltro::history {

namespace {

// Looks are numbered below this while the packed number holds a look and a transponder in one.
constexpr qint64 LookSpan = qint64(1) << 24;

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

ChannelColumns::ChannelColumns(const HistoryCatalogue& catalogue)
    : m_catalogue(catalogue),
      m_packed(catalogue.highestLookId() < LookSpan &&
               catalogue.highestTextId() < std::numeric_limits<qint64>::max() / LookSpan)
{
}

QString ChannelColumns::select() const
{
    return m_packed ? u"transponder * %1 + look, CAST(name AS BLOB)"_s.arg(LookSpan)
                    : u"transponder, CAST(name AS BLOB), look"_s;
}

int ChannelColumns::count() const
{
    return m_packed ? 2 : 3;
}

ChannelRow ChannelColumns::row(const QSqlQuery& query, int column) const
{
    qint64 transponder = query.value(column).toLongLong();
    qint64 look = 0;
    if (m_packed) {
        look = transponder % LookSpan;
        transponder /= LookSpan;
    } else {
        look = query.value(column + 2).toLongLong();
    }
    return chartRow(m_catalogue.text(transponder), QString::fromUtf8(query.value(column + 1).toByteArray()),
                    m_catalogue.look(look), m_catalogue);
}

} // namespace veltro::history
