#pragma once

#include "table/ChannelRow.h"

#include <QAbstractTableModel>
#include <QList>
#include <QVariant>

#include <array>

namespace veltro {

// The channel table: rows of a mark and text cells, shown in eight columns.
// Rows are addressed by display position, 0-based from the top.
class ChannelTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Plain enum: Qt's model API takes columns as int.
    enum Column : int {
        MarkColumn = 0,
        NumberColumn,
        TransponderColumn,
        NameColumn,
        AudioColumn,
        VideoColumn,
        CodingColumn,
        RemarkColumn,
        ColumnCount
    };

    explicit ChannelTableModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // All rows, including those a running batch has not shown yet.
    int count() const { return int(m_rows.size()); }
    const ChannelRow& row(int position) const { return m_rows.at(position); }
    QString cell(int position, int cell) const { return m_rows.at(position).cell(cell); }
    QString mark(int position) const { return m_rows.at(position).mark; }

    void clear();
    // Room for this many rows in all, for a caller about to append many.
    void reserve(int rows) { m_rows.reserve(rows); }
    // Appends at the end and returns the new row's position.
    int appendRow(ChannelRow row);
    // Replaces cell k; a missing cell in between is filled with empty text.
    void setCell(int position, int cell, const QString& text);
    // Adds a cell after the row's last cell.
    void appendCell(int position, const QString& text);
    void setMark(int position, const QString& mark);
    void setPicture(int position, int cell, CellPicture picture);
    // Tuning fields are hidden from the columns, so setting them tells no view.
    void setTuning(int position, std::shared_ptr<const ChannelTuning> tuning);
    // Whether any row carries tuning fields (a table read from a base has none).
    bool hasTuning() const;

    // Redraw batching for long fills: rows appended inside a batch reach the views in one
    // insertion when the outermost batch ends. Batches nest.
    void beginBatch();
    void endBatch();
    bool isBatching() const { return m_batchDepth > 0; }

    // Header click: sorts by the clicked column, ascending, then renumbers the rows.
    // Clicks on the mark, number and remark columns change nothing.
    void sortByColumn(int column);
    // Cell index of the last sort (SortColumn); 0 before any sort.
    int sortCell() const { return m_sortCell; }
    // Sets every number cell to its position + 1.
    void renumber();

    // The pictures come from the window, so that this model needs nothing beyond QtCore.
    void setPictures(const QVariant& television, const QVariant& freeToAir, const QVariant& encrypted);

private:
    void showPendingRows();
    // Tells the views about one changed cell, if they show it.
    void cellChanged(int position, int column, int role);

    QList<ChannelRow> m_rows;
    int m_shownRows = 0; // rows announced to views; the rest wait for the batch to end
    int m_batchDepth = 0;
    int m_sortCell = 0;
    std::array<QVariant, 4> m_pictures; // indexed by CellPicture
};

} // namespace veltro
