/*
 * Drives a ChannelTableModel through its public calls and checks both the stored rows and the
 * signals that views rely on. init() gives each test an empty model watched by a
 * QAbstractItemModelTester, so a breach of the item model contract fails whichever test provokes
 * it. count(), row() and cell() also reach rows that an open batch holds back, while rowCount(),
 * index() and data() show what views have been told of; the batch tests rest on that difference.
 * The mark takes column 0, so a cell's column is its index plus one, and the two kinds of
 * constants must not be mixed.
 */
#include "table/ChannelTableModel.h"
#include "table/ChannelTuning.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using veltro::CellPicture;
using veltro::ChannelRow;
using veltro::ChannelTableModel;

namespace {

using Rows = QList<QStringList>;

// Takes a row of any length and leaves mark, pictures and tuning at their defaults. The padding
// and sorting tests need rows with fewer cells than the table has columns.
ChannelRow makeRow(const QStringList& cells)
{
    ChannelRow row;
    row.cells = cells;
    return row;
}

// Fills the six cells from number to encryption and leaves the remark out, so the first
// appendCell() on such a row lands in cell 6, the remark.
ChannelRow channel(int number, const QString& transponder, const QString& name)
{
    return makeRow({QString::number(number), transponder, name, u"rus"_s, u"MPEG-4"_s, u"идет открыто"_s});
}

// Reads through count() and row(), not through the view side, so that cells beyond the last column
// and rows of unequal length count in a comparison: {1, a, a} is not equal to {1, a, a, ""}.
Rows allCells(const ChannelTableModel& model)
{
    Rows rows;
    for (int i = 0; i < model.count(); ++i)
        rows.append(model.row(i).cells);
    return rows;
}

} // namespace

// Qt Test runs init() and cleanup() around every test, and around every data row of a test that
// has them. A slot whose name ends in _data supplies the rows for the slot named without that
// ending.
class ChannelTableModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void appendOutsideBatch_announcesEachRowAtOnce();
    void nestedBatch_announcesPendingRowsOnceAtOutermostEnd();
    void cellChanges_signalOnlyForShownCells();
    void setCellAndAppendCell_padAndGrowWithoutCrash();
    void clear_resetsAndDropsPendingRows();
    void displayAndDecoration_followColumnLayout();
    void header_captionsAndAlignment();

    void sortByColumn_data();
    void sortByColumn();
    void sortByIgnoredColumn_emitsNothing_data();
    void sortByIgnoredColumn_emitsNothing();
    void sortEmptyTable_emitsNothing();
    void sortTwice_givesSameOrder();
    void sort_movesMarksRemarksPicturesAndPersistentIndexes();
    void sortMidBatch_showsPendingRowsFirst();

private:
    std::unique_ptr<ChannelTableModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void ChannelTableModelTest::init()
{
    m_model = std::make_unique<ChannelTableModel>();
    // In QtTest mode a breach is reported as a failed check of the running test, not merely
    // logged.
    m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(),
                                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void ChannelTableModelTest::cleanup()
{
    // The tester is connected to the model, so it goes first.
    m_tester.reset();
    m_model.reset();
}

// Without a batch each append is its own insertion, and appendRow() returns the index of the new
// row.
void ChannelTableModelTest::appendOutsideBatch_announcesEachRowAtOnce()
{
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    QCOMPARE(m_model->appendRow(channel(1, u"11034 V"_s, u"Первый"_s)), 0);
    QCOMPARE(m_model->rowCount(), 1);
    QCOMPARE(m_model->appendRow(channel(2, u"11075 H"_s, u"Второй"_s)), 1);
    QCOMPARE(m_model->rowCount(), 2);

    QCOMPARE(inserted.size(), 2);
    // rowsInserted carries the parent, the first row and the last row. First and last both being 1
    // shows that the second signal covers the second row alone.
    QCOMPARE(inserted.at(1).at(1).toInt(), 1);
    QCOMPARE(inserted.at(1).at(2).toInt(), 1);
}

// Batches nest: the inner endBatch() announces nothing, and the outer one sends a single signal
// for all rows held back, including one appended between the two ends.
void ChannelTableModelTest::nestedBatch_announcesPendingRowsOnceAtOutermostEnd()
{
    // A row shown before the batch makes the pending range start at 1, so a range that forgot the
    // rows already shown would be caught.
    m_model->appendRow(channel(1, u"A"_s, u"shown"_s));
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);

    m_model->beginBatch();
    m_model->beginBatch();
    // The index returned counts stored rows, not shown ones: rowCount() is still 1, as the views
    // have yet to hear of this row.
    QCOMPARE(m_model->appendRow(channel(2, u"B"_s, u"b"_s)), 1);
    m_model->appendRow(channel(3, u"C"_s, u"c"_s));
    m_model->endBatch();
    m_model->appendRow(channel(4, u"D"_s, u"d"_s));
    QVERIFY(m_model->isBatching());
    QCOMPARE(m_model->rowCount(), 1);
    // One row shown and three pending: the stored count is 4 while the views still see 1, and
    // cell() can already read the pending ones.
    QCOMPARE(m_model->count(), 4);
    QCOMPARE(m_model->cell(3, veltro::NameCell), u"d"_s);
    QCOMPARE(inserted.size(), 0);

    m_model->endBatch();
    QVERIFY(!m_model->isBatching());
    QCOMPARE(inserted.size(), 1);
    // The three pending rows sit at indexes 1 to 3, and the one signal spans exactly these.
    QCOMPARE(inserted.at(0).at(1).toInt(), 1);
    QCOMPARE(inserted.at(0).at(2).toInt(), 3);
    QCOMPARE(m_model->rowCount(), 4);
    QCOMPARE(m_model->index(3, ChannelTableModel::NameColumn).data().toString(), u"d"_s);

    // A stray end is harmless and does not swallow the next append.
    m_model->endBatch();
    m_model->appendRow(channel(5, u"E"_s, u"e"_s));
    QCOMPARE(inserted.size(), 2);
    QCOMPARE(m_model->rowCount(), 5);
}

// A change to a shown row sends one dataChanged for the one cell concerned, whichever setter made
// it. A change to a pending row sends none, because the views have no index for that row yet.
void ChannelTableModelTest::cellChanges_signalOnlyForShownCells()
{
    m_model->appendRow(channel(1, u"A"_s, u"a"_s));
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);

    m_model->setCell(0, veltro::AudioCell, u"ukr"_s);
    m_model->setMark(0, u"+"_s);
    // The row has six cells, so the appended one becomes cell 6 and shows in column 7, the remark.
    m_model->appendCell(0, u"Появился"_s);
    m_model->setPicture(0, veltro::CodingCell, CellPicture::Encrypted);
    QCOMPARE(changed.size(), 4);
    // In the order of the four calls above, since signal i is checked against entry i.
    const int expectedColumns[] = {ChannelTableModel::AudioColumn, ChannelTableModel::MarkColumn,
                                   ChannelTableModel::RemarkColumn, ChannelTableModel::CodingColumn};
    for (int i = 0; i < 4; ++i) {
        const auto topLeft = changed.at(i).at(0).value<QModelIndex>();
        QCOMPARE(topLeft.row(), 0);
        QCOMPARE(topLeft.column(), expectedColumns[i]);
        // Top left and bottom right are the same index, so one cell is announced and not its whole
        // row.
        QCOMPARE(changed.at(i).at(1).value<QModelIndex>(), topLeft);
    }
    // The third argument lists the roles. A new picture touches the decoration alone, so views
    // need not read the text again.
    QCOMPARE(changed.at(3).at(2).value<QList<int>>(), QList<int>{Qt::DecorationRole});
    QCOMPARE(m_model->index(0, ChannelTableModel::RemarkColumn).data().toString(), u"Появился"_s);
    QCOMPARE(m_model->index(0, ChannelTableModel::MarkColumn).data().toString(), u"+"_s);

    // Rows a batch still holds back change silently; the views learn of them on insertion.
    changed.clear();
    m_model->beginBatch();
    m_model->appendRow(channel(2, u"B"_s, u"b"_s));
    m_model->setCell(1, veltro::NameCell, u"renamed"_s);
    m_model->setMark(1, u"-"_s);
    m_model->appendCell(1, u"Ушел"_s);
    m_model->setPicture(1, veltro::NameCell, CellPicture::Television);
    QCOMPARE(changed.size(), 0);
    m_model->endBatch();
    QCOMPARE(m_model->index(1, ChannelTableModel::NameColumn).data().toString(), u"renamed"_s);
    QCOMPARE(m_model->index(1, ChannelTableModel::RemarkColumn).data().toString(), u"Ушел"_s);
}

// Rows may be shorter or longer than the table. setCell() pads a short row up to the cell it
// writes, and appendCell() puts its text after whatever is there.
void ChannelTableModelTest::setCellAndAppendCell_padAndGrowWithoutCrash()
{
    m_model->appendRow(makeRow({u"1"_s, u"A"_s}));
    m_model->setCell(0, veltro::RemarkCell, u"Ушел"_s);
    // Writing cell 6 of a two-cell row fills cells 2 to 5 with empty strings, which makes seven
    // cells.
    QCOMPARE(m_model->row(0).cells, (QStringList{u"1"_s, u"A"_s, {}, {}, {}, {}, u"Ушел"_s}));

    // A second remark goes after the last cell, beyond the last column: held, never shown.
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    m_model->appendCell(0, u"Появился"_s);
    // The new text is cell 7, which would be column 8, while the columns end at 7. With nothing on
    // screen changed, there is nothing to signal.
    QCOMPARE(changed.size(), 0);
    QCOMPARE(m_model->row(0).cells.size(), 8);
    QCOMPARE(m_model->cell(0, 7), u"Появился"_s);
    QCOMPARE(m_model->index(0, ChannelTableModel::RemarkColumn).data().toString(), u"Ушел"_s);
    QVERIFY(!m_model->index(0, ChannelTableModel::ColumnCount).isValid());
    // Asking through a sibling index must not reach the held cell 7 either.
    QVERIFY(!m_model->data(m_model->index(0, ChannelTableModel::RemarkColumn).siblingAtColumn(8)).isValid());
}

// Clears in the middle of a batch, with one row shown and one pending, so that both kinds must go
// under a single reset.
void ChannelTableModelTest::clear_resetsAndDropsPendingRows()
{
    m_model->appendRow(channel(1, u"A"_s, u"a"_s));
    m_model->beginBatch();
    m_model->appendRow(channel(2, u"B"_s, u"b"_s));
    QSignalSpy reset(m_model.get(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);

    m_model->clear();
    QCOMPARE(reset.size(), 1);
    QCOMPARE(m_model->count(), 0);
    QCOMPARE(m_model->rowCount(), 0);

    // The batch outlives clear() and still has to be closed. With its pending row dropped, closing
    // it announces no insertion.
    m_model->endBatch();
    QCOMPARE(inserted.size(), 0);
    QCOMPARE(m_model->rowCount(), 0);
}

// A row stores only which kind of picture a cell has. The pictures themselves come from
// setPictures(), and data() brings the two together for the decoration role.
void ChannelTableModelTest::displayAndDecoration_followColumnLayout()
{
    ChannelRow row = channel(7, u"12015 H:DVB-S2"_s, u"Discovery"_s);
    row.mark = u"+"_s;
    row.pictures[veltro::NameCell] = CellPicture::Television;
    row.pictures[veltro::CodingCell] = CellPicture::FreeToAir;
    m_model->appendRow(row);
    // Has no picture kinds, as a check that the first row's pictures do not spread to it.
    m_model->appendRow(channel(8, u"B"_s, u"no pictures"_s));

    // The mark comes first, then cells 0 to 5 in columns 1 to 6. The row has no remark cell, and
    // its column reads as empty text.
    const QStringList expected = {u"+"_s,   u"7"_s,      u"12015 H:DVB-S2"_s, u"Discovery"_s,
                                  u"rus"_s, u"MPEG-4"_s, u"идет открыто"_s,   QString()};
    for (int column = 0; column < ChannelTableModel::ColumnCount; ++column)
        QCOMPARE(m_model->index(0, column).data().toString(), expected.at(column));

    // Without pictures from the window, nothing is decorated.
    QVERIFY(!m_model->index(0, ChannelTableModel::NameColumn).data(Qt::DecorationRole).isValid());

    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    // Texts serve as pictures here, so decorations can be compared without loading an image. The
    // order matters: television, free to air, encrypted.
    m_model->setPictures(u"tv"_s, u"smile"_s, u"dollar"_s);
    // The rows were shown before the pictures arrived, so the views must be told to draw them
    // again; one signal does it.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(m_model->index(0, ChannelTableModel::NameColumn).data(Qt::DecorationRole).toString(), u"tv"_s);
    QCOMPARE(m_model->index(0, ChannelTableModel::CodingColumn).data(Qt::DecorationRole).toString(), u"smile"_s);
    // Every column except 3, the name, and 6, the encryption, which are the two with a picture
    // kind in this row.
    for (int column : {0, 1, 2, 4, 5, 7})
        QVERIFY(!m_model->index(0, column).data(Qt::DecorationRole).isValid());
    QVERIFY(!m_model->index(1, ChannelTableModel::NameColumn).data(Qt::DecorationRole).isValid());

    // A kind set after setPictures() finds its picture at once; the pictures need not be handed
    // over again.
    m_model->setPicture(1, veltro::CodingCell, CellPicture::Encrypted);
    QCOMPARE(m_model->index(1, ChannelTableModel::CodingColumn).data(Qt::DecorationRole).toString(), u"dollar"_s);

    const QModelIndex number = m_model->index(0, ChannelTableModel::NumberColumn);
    // The role's value may hold vertical flags as well, so the mask keeps the horizontal part for
    // the comparison.
    QCOMPARE(number.data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
    // An invalid value leaves the alignment to the view's default.
    QVERIFY(!m_model->index(0, ChannelTableModel::NameColumn).data(Qt::TextAlignmentRole).isValid());
    // The whole set of flags is compared: there is no editable flag, so a view cannot change a
    // cell in place.
    QCOMPARE(number.flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
}

void ChannelTableModelTest::header_captionsAndAlignment()
{
    const QStringList captions = {u"###"_s,   u"№"_s,     u"Транспондер"_s, u"Наименование канала"_s,
                                  u"Аудио"_s, u"Video"_s, u"Кодировка"_s,   u"Примечание"_s};
    // Checked before the loop, which runs over the captions: a column added to the model without a
    // caption here would otherwise pass unseen.
    QCOMPARE(m_model->columnCount(), captions.size());
    for (int column = 0; column < captions.size(); ++column)
        QCOMPARE(m_model->headerData(column, Qt::Horizontal).toString(), captions.at(column));
    QCOMPARE(m_model->headerData(ChannelTableModel::NumberColumn, Qt::Horizontal, Qt::TextAlignmentRole).toInt() &
                 Qt::AlignHorizontal_Mask,
             int(Qt::AlignRight));
}

// Each data row gives the whole table before and after. The expected number cells always run from
// 1, because a sort also renumbers the rows.
void ChannelTableModelTest::sortByColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<Rows>("expected");

    const QString a = u"a"_s;
    // Cells are compared as text: "110 H" precedes "40 V" because '1' is smaller than '4'.
    QTest::newRow("transponder 110 before 40")
        << int(ChannelTableModel::TransponderColumn)
        << Rows{{u"1"_s, u"40 V"_s, u"Forty"_s}, {u"2"_s, u"110 H"_s, u"OneTen"_s}}
        << Rows{{u"1"_s, u"110 H"_s, u"OneTen"_s}, {u"2"_s, u"40 V"_s, u"Forty"_s}};
    // Case is not folded: 'A' (41 hex), 'Z' (5A) and 'a' (61) give Apple, Zoo, apple.
    QTest::newRow("name Zoo before apple")
        << int(ChannelTableModel::NameColumn)
        << Rows{{u"1"_s, a, u"apple"_s}, {u"2"_s, a, u"Zoo"_s}, {u"3"_s, a, u"Apple"_s}}
        << Rows{{u"1"_s, a, u"Apple"_s}, {u"2"_s, a, u"Zoo"_s}, {u"3"_s, a, u"apple"_s}};
    // By code unit 'z' is U+007A, 'Ё' U+0401 and 'Р' U+0420, so Ё comes ahead of the other Russian
    // capitals.
    QTest::newRow("Latin before Cyrillic")
        << int(ChannelTableModel::NameColumn)
        << Rows{{u"1"_s, a, u"Россия 1"_s}, {u"2"_s, a, u"zzz"_s}, {u"3"_s, a, u"Ёлка"_s}}
        << Rows{{u"1"_s, a, u"zzz"_s}, {u"2"_s, a, u"Ёлка"_s}, {u"3"_s, a, u"Россия 1"_s}};
    // The third row has no audio cell. It sorts as if the cell were empty, and the sort does not
    // pad it: it still has three cells afterwards.
    QTest::newRow("prefix and missing cell first")
        << int(ChannelTableModel::AudioColumn)
        << Rows{{u"1"_s, a, a, u"rus ukr"_s}, {u"2"_s, a, a, u"rus"_s}, {u"3"_s, a, a}}
        << Rows{{u"1"_s, a, a}, {u"2"_s, a, a, u"rus"_s}, {u"3"_s, a, a, u"rus ukr"_s}};
    // Both rows start with number 9, so the 1 and 2 expected can only come from renumbering.
    QTest::newRow("encryption column, numbers rewritten")
        << int(ChannelTableModel::CodingColumn)
        << Rows{{u"9"_s, a, a, a, a, u"идет открыто"_s}, {u"9"_s, a, a, a, a, u"Irdeto"_s}}
        << Rows{{u"1"_s, a, a, a, a, u"Irdeto"_s}, {u"2"_s, a, a, a, a, u"идет открыто"_s}};
    // A number is written over its old text: one that shares its text with other cells leaves them be.
    Rows many;
    QStringList transponders;
    for (int i = 0; i < 12; ++i) {
        transponders.append(QString::number(11 - i) + u" H"_s);
        // Row 3 has the string of all the name cells as its number, and row 4 a null one. The
        // others run from "0" to "1100", one, three or four characters long, against new numbers
        // of one or two.
        many.append({i == 3 ? a : i == 4 ? QString() : QString::number(100 * i), transponders.last(), a});
    }
    std::sort(transponders.begin(), transponders.end()); // "0 H", "1 H", "10 H", "11 H", "2 H"...
    Rows manyExpected;
    // The number is the place after sorting: "0 H" gets 1, "1 H" 2, "10 H" 3, "11 H" 4 and "2 H"
    // 5.
    for (int i = 0; i < 12; ++i)
        manyExpected.append({QString::number(i + 1), transponders.at(i), a});
    QTest::newRow("numbers of other widths and shared texts rewritten")
        << int(ChannelTableModel::TransponderColumn) << many << manyExpected;
}

void ChannelTableModelTest::sortByColumn()
{
    QFETCH(int, column);
    QFETCH(Rows, rows);
    QFETCH(Rows, expected);
    for (const QStringList& cells : rows)
        m_model->appendRow(makeRow(cells));
    // The spies start after the rows are in, so they count the signals of the sort alone.
    QSignalSpy layout(m_model.get(), &QAbstractItemModel::layoutChanged);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);

    m_model->sortByColumn(column);

    QCOMPARE(allCells(*m_model), expected);
    // The sort key is kept as a cell index, one less than the column: sorting by column 2 gives
    // cell 1.
    QCOMPARE(m_model->sortCell(), column - 1);
    QCOMPARE(layout.size(), 1);
    // The views learn of the new numbers.
    QCOMPARE(changed.size(), 1);
    // The one range covers the number column from the first row to the last. The moved rows
    // themselves are covered by layoutChanged.
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), m_model->index(0, ChannelTableModel::NumberColumn));
    QCOMPARE(changed.at(0).at(1).value<QModelIndex>(),
             m_model->index(m_model->rowCount() - 1, ChannelTableModel::NumberColumn));
}

void ChannelTableModelTest::sortByIgnoredColumn_emitsNothing_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("mark") << int(ChannelTableModel::MarkColumn);
    QTest::newRow("number") << int(ChannelTableModel::NumberColumn);
    QTest::newRow("remark") << int(ChannelTableModel::RemarkColumn);
    QTest::newRow("past the last") << int(ChannelTableModel::ColumnCount);
    QTest::newRow("negative") << -1;
}

// A column that cannot be sorted by must leave everything as it was: the rows, their numbers, the
// remembered sort cell and the views.
void ChannelTableModelTest::sortByIgnoredColumn_emitsNothing()
{
    QFETCH(int, column);
    m_model->appendRow(makeRow({u"1"_s, u"B"_s, u"b"_s, {}, {}, {}, u"Ушел"_s}));
    m_model->appendRow(makeRow({u"2"_s, u"A"_s, u"a"_s, {}, {}, {}, u"Появился"_s}));
    m_model->setMark(0, u"-"_s);
    // A valid sort comes first, so there is a sort cell to lose. It moves row B with its "-" mark
    // from index 0 to 1, where the mark is looked for at the end.
    m_model->sortByColumn(ChannelTableModel::TransponderColumn);
    // Numbers deliberately out of step: a renumbering would show.
    m_model->setCell(0, veltro::NumberCell, u"5"_s);
    m_model->setCell(1, veltro::NumberCell, u"3"_s);
    const Rows before = allCells(*m_model);

    QSignalSpy layout(m_model.get(), &QAbstractItemModel::layoutChanged);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    m_model->sortByColumn(column);

    QCOMPARE(allCells(*m_model), before);
    QCOMPARE(m_model->sortCell(), int(veltro::TransponderCell));
    QCOMPARE(m_model->mark(1), u"-"_s);
    QCOMPARE(layout.size(), 0);
    QCOMPARE(changed.size(), 0);
}

// layoutAboutToBeChanged is watched too: sent without its layoutChanged, it would leave views
// waiting for the second half.
void ChannelTableModelTest::sortEmptyTable_emitsNothing()
{
    QSignalSpy layoutAbout(m_model.get(), &QAbstractItemModel::layoutAboutToBeChanged);
    QSignalSpy layout(m_model.get(), &QAbstractItemModel::layoutChanged);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    m_model->sortByColumn(ChannelTableModel::TransponderColumn);
    // Sizes are never negative, so a sum of 0 means that none of the four signals was sent.
    QCOMPARE(layoutAbout.size() + layout.size() + changed.size() + inserted.size(), 0);
    QCOMPARE(m_model->rowCount(), 0);
}

void ChannelTableModelTest::sortTwice_givesSameOrder()
{
    // Equal keys included: a second click must not reverse or shuffle them.
    m_model->appendRow(channel(1, u"11766 H"_s, u"one"_s));
    m_model->appendRow(channel(2, u"10971 V"_s, u"two"_s));
    m_model->appendRow(channel(3, u"11766 H"_s, u"three"_s));
    m_model->appendRow(channel(4, u"10971 V"_s, u"four"_s));
    m_model->sortByColumn(ChannelTableModel::TransponderColumn);
    const Rows first = allCells(*m_model);
    m_model->sortByColumn(ChannelTableModel::TransponderColumn);
    QCOMPARE(allCells(*m_model), first);
    // Only the keys are checked here. Which of two rows with equal keys comes first is left open,
    // as long as the second sort keeps it.
    QCOMPARE(first.at(0).at(veltro::TransponderCell), u"10971 V"_s);
    QCOMPARE(first.at(3).at(veltro::TransponderCell), u"11766 H"_s);
}

// Everything tied to a row travels with it. C, A, B become A, B, C, so old row 0 goes to 2, row 1
// to 0 and row 2 to 1.
void ChannelTableModelTest::sort_movesMarksRemarksPicturesAndPersistentIndexes()
{
    m_model->appendRow(channel(1, u"C"_s, u"c"_s));
    m_model->appendRow(channel(2, u"A"_s, u"a"_s));
    m_model->appendRow(channel(3, u"B"_s, u"b"_s));
    m_model->setMark(0, u"+"_s);
    m_model->appendCell(0, u"Появился"_s);
    m_model->setPicture(0, veltro::NameCell, CellPicture::Television);
    m_model->setPicture(0, veltro::CodingCell, CellPicture::Encrypted);
    m_model->setMark(1, u"-"_s);
    m_model->appendCell(1, u"Ушел"_s);
    // Views keep their selection in persistent indexes like these, so the sort has to remap them
    // or the selection would jump to other channels.
    const QPersistentModelIndex selectedC(m_model->index(0, ChannelTableModel::NameColumn));
    const QPersistentModelIndex selectedA(m_model->index(1, ChannelTableModel::VideoColumn));
    QVERIFY(!m_model->hasTuning());
    veltro::ChannelTuning tuning;
    tuning.sid = 701;
    // The tuning goes in row C, the one that moves furthest, and is expected in row 2 after the
    // sort.
    m_model->setTuning(0, std::make_shared<const veltro::ChannelTuning>(tuning));

    m_model->sortByColumn(ChannelTableModel::TransponderColumn);

    QCOMPARE(m_model->cell(0, veltro::NameCell), u"a"_s);
    QCOMPARE(m_model->mark(0), u"-"_s);
    QCOMPARE(m_model->cell(0, veltro::RemarkCell), u"Ушел"_s);
    QCOMPARE(m_model->mark(1), QString());
    // Row B never had a remark, and the sort has not given it an empty one.
    QCOMPARE(m_model->row(1).cells.size(), 6);
    QCOMPARE(m_model->mark(2), u"+"_s);
    QCOMPARE(m_model->cell(2, veltro::RemarkCell), u"Появился"_s);
    QCOMPARE(m_model->row(2).picture(veltro::NameCell), CellPicture::Television);
    QCOMPARE(m_model->row(2).picture(veltro::CodingCell), CellPicture::Encrypted);
    QCOMPARE(m_model->row(0).picture(veltro::CodingCell), CellPicture::None);
    QVERIFY(m_model->hasTuning());
    QVERIFY(m_model->row(2).tuning && m_model->row(2).tuning->sid == 701);
    QVERIFY(!m_model->row(0).tuning);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(m_model->index(i, ChannelTableModel::NumberColumn).data().toString(), QString::number(i + 1));

    // Only the row of a persistent index changes; its column stays.
    QCOMPARE(selectedC.row(), 2);
    QCOMPARE(selectedC.column(), int(ChannelTableModel::NameColumn));
    QCOMPARE(selectedC.data().toString(), u"c"_s);
    QCOMPARE(selectedA.row(), 0);
    QCOMPARE(selectedA.column(), int(ChannelTableModel::VideoColumn));
}

// A sort inside an open batch first announces the pending rows, then reorders them, and leaves the
// batch open.
void ChannelTableModelTest::sortMidBatch_showsPendingRowsFirst()
{
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    m_model->beginBatch();
    m_model->appendRow(channel(1, u"B"_s, u"b"_s));
    m_model->appendRow(channel(2, u"A"_s, u"a"_s));

    m_model->sortByColumn(ChannelTableModel::TransponderColumn);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(m_model->cell(0, veltro::TransponderCell), u"A"_s);
    // This row was appended as number 2; the sort has renumbered it.
    QCOMPARE(m_model->cell(0, veltro::NumberCell), u"1"_s);

    // The scan goes on appending in the same batch; those rows wait for its end again.
    m_model->appendRow(channel(3, u"0"_s, u"zero"_s));
    // Its key "0" would sort before "A", yet the row stays last: the sort is not repeated for
    // later rows.
    QCOMPARE(m_model->rowCount(), 2);
    m_model->endBatch();
    QCOMPARE(inserted.size(), 2);
    // The sort has already announced rows 0 and 1, so the closing signal starts at 2 and repeats
    // neither.
    QCOMPARE(inserted.at(1).at(1).toInt(), 2);
    QCOMPARE(m_model->rowCount(), 3);
}

// Runs on a QCoreApplication, so no display is needed. The .moc include that follows is required
// because a Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(ChannelTableModelTest)
#include "ChannelTableModelTest.moc"
