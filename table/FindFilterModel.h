#pragma once

#include <QList>
#include <QMetaObject>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringView>

#include <vector>

namespace veltro {

class ChannelTableModel;

// What the find field shows of the channel table: the rows whose transponder, name or audio
// contains the text, with no regard to case nor to "ё" against "е". It only filters: the rows
// keep the source's order, and sorting stays with the source model, which sorts and numbers
// the whole table whatever is shown. An empty text shows every row.
//
// Each row's three cells are folded once and kept, so that a keystroke in a table of tens of
// thousands of rows is a plain search per row; a row's folded text is dropped when the row
// changes, moves or goes.
class FindFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit FindFilterModel(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;

    QString text() const { return m_text; }
    void setText(const QString& text);
    bool isFiltering() const { return !m_foldedText.isEmpty(); }

    // The form both the text and the cells are compared in.
    static QString folded(QStringView text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const QString& foldedRow(int sourceRow) const;
    void forgetAllRows();
    void forgetRows(int first, int last);
    void makeRoomForRows(int first, int last);
    void dropRows(int first, int last);

    QString m_text;
    QString m_foldedText;
    // Indexed by source row; a null string is a row not folded yet.
    mutable std::vector<QString> m_foldedRows;
    const ChannelTableModel* m_channelTable = nullptr; // the source, when it is the channel table
    QList<QMetaObject::Connection> m_sourceConnections;
};

} // namespace veltro
