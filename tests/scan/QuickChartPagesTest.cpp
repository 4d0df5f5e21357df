/*
 * Holds the quick reading of a chart page against the full parse of the same bytes. The first test
 * runs over the sample pages and fixtures and compares rows, tables, header flags and the
 * requested cells; the second checks one fixture against fixed values with either reading. Both
 * take the set of cells to read from cellsToReadOf(), and the comparison must respect that set,
 * since cells outside it are not held to be equal.
 */
#include "scan/ChartLayouts.h"
#include "scan/ChartParser.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

// The cells the built-in layouts read, as a scan asks for them; pages laid out as one table per
// transponder are also held to every cell of every row, as a layout of the user's may read them.
CellsToRead cellsToReadOf(const QString& fileName)
{
    // The whole path is searched, so a page matches by its folder name as well as by its file
    // name.
    if (!fileName.contains(u"per-transponder"))
        return ChartLayouts::builtIn()->cellsToRead();
    CellsToRead cells;
    // All 32 bits set asks for each cell a mask can name. The grid and markup flags below switch
    // on the further comparisons in the test.
    cells.add(-1, ~0u);
    cells.grid = true;
    cells.markup = true;
    return cells;
}

} // namespace

class QuickChartPagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void samplePagesAndFixtures_readQuicklyAsTheFullParseReadsThem_data();
    void samplePagesAndFixtures_readQuicklyAsTheFullParseReadsThem();
    void tablePerTransponder_tablesHeadersAndClasses_data();
    void tablePerTransponder_tablesHeadersAndClasses();
};

void QuickChartPagesTest::samplePagesAndFixtures_readQuicklyAsTheFullParseReadsThem_data()
{
    QTest::addColumn<QString>("fileName");
    for (const QString& folder :
         {QStringLiteral(VELTRO_TEST_DATA "/scan"), QStringLiteral(VELTRO_TEST_DATA "/scan/layouts"),
          QStringLiteral(VELTRO_SAMPLE_PAGES "/charts"),
          QStringLiteral(VELTRO_SAMPLE_PAGES "/table-per-transponder/charts"),
          QStringLiteral(VELTRO_SAMPLE_PAGES "/transponder-spans/charts")}) {
        // The iterator does not descend into subfolders, which is why the layouts folder is listed
        // beside its parent.
        QDirIterator pages(folder, {u"*.html"_s}, QDir::Files);
        while (pages.hasNext()) {
            const QString fileName = pages.next();
            QTest::newRow(qPrintable(QFileInfo(fileName).dir().dirName() + u'/' + QFileInfo(fileName).fileName()))
                << fileName;
        }
    }
}

// A quick reading that gives up on real chart pages would be no quick reading at all.
void QuickChartPagesTest::samplePagesAndFixtures_readQuicklyAsTheFullParseReadsThem()
{
    QFETCH(QString, fileName);
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    const CellsToRead cells = cellsToReadOf(fileName);
    const ChartPage quick = ChartPage::parse(bytes, cells);
    // Checked first, because a page that fell back to the full parse would be compared with itself
    // and pass without proving anything.
    QVERIFY(quick.readQuickly);
    const ChartPage full = ChartPage::parseFully(bytes, cells);
    QVERIFY(!full.readQuickly);
    QCOMPARE(quick.redecodeNames, full.redecodeNames);
    QCOMPARE(quick.rowCount(), full.rowCount());
    for (qsizetype r = 0; r < quick.rowCount(); ++r) {
        const ChartRowCells quickCells = quick.row(r);
        const ChartRowCells fullCells = full.row(r);
        // Equal sizes come first, as the loops below index both rows by the size of the quick one.
        QCOMPARE(quickCells.size(), fullCells.size());
        QCOMPARE(quick.tableOf(r), full.tableOf(r));
        // Cell masks have 32 bits, so the loops stop at cell 31; a shift by 32 would be undefined.
        // Header flags are compared for cells outside the mask too.
        for (int cell = 0; cell < quickCells.size() && cell < 32; ++cell)
            QCOMPARE(quickCells.isHeaderCell(cell), fullCells.isHeaderCell(cell));
        // The mask depends on the number of cells in the row. Bit n stands for cell n, so a mask
        // of 5 has cells 0 and 2 compared.
        const std::uint32_t read = cells.ofRow(int(quickCells.size()));
        for (int cell = 0; cell < quickCells.size() && cell < 32; ++cell) {
            if (!(read & (1u << cell)))
                continue;
            QCOMPARE(quickCells.text(cell), fullCells.text(cell));
            QCOMPARE(quickCells.cellClass(cell), fullCells.cellClass(cell));
            if (cells.markup) {
                for (const CellRead mark : {CellRead::Link, CellRead::Image, CellRead::Alt, CellRead::Bold, CellRead::Italic})
                    QCOMPARE(quickCells.read(cell, mark), fullCells.read(cell, mark));
            }
        }
        if (!cells.grid)
            continue;
        const ChartRowCells quickGrid = quick.gridRow(r);
        // The grid row can differ in size from the plain row, because cells spanning several rows
        // or columns count in it; it therefore gets its own size check and loop.
        const ChartRowCells fullGrid = full.gridRow(r);
        QCOMPARE(quickGrid.size(), fullGrid.size());
        for (int cell = 0; cell < quickGrid.size() && cell < 32; ++cell) {
            QCOMPARE(quickGrid.ownsCell(cell), fullGrid.ownsCell(cell));
            QCOMPARE(quickGrid.isSpannedInto(cell), fullGrid.isSpannedInto(cell));
            // Text is compared here only when the mask for this row size asks for every cell. With
            // a partial mask, just the ownership and span flags are held equal.
            if (cells.ofRow(int(quickGrid.size())) == ~0u)
                QCOMPARE(quickGrid.text(cell), fullGrid.text(cell));
        }
    }
}

void QuickChartPagesTest::tablePerTransponder_tablesHeadersAndClasses_data()
{
    QTest::addColumn<bool>("quickly");
    QTest::newRow("quick reading") << true;
    QTest::newRow("full parse") << false;
}

// What a layout of one table per transponder goes by, the same from both readings.
void QuickChartPagesTest::tablePerTransponder_tablesHeadersAndClasses()
{
    QFETCH(bool, quickly);
    const QString fileName = QStringLiteral(VELTRO_TEST_DATA "/scan/table-per-transponder-header-after-channels.html");
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const ChartPage page = quickly ? ChartPage::parse(bytes, cellsToReadOf(fileName)) : ChartPage::parseFully(bytes);
    // Guards the data row's meaning: the quick case must not have fallen back to the full parse.
    QCOMPARE(page.readQuickly, quickly);

    QCOMPARE(page.rowCount(), 8);
    // Table number of each of the 8 rows: rows 4 to 6 share table 4, and the other five rows each
    // have a table to themselves.
    const QList<int> tables = {0, 1, 2, 3, 4, 4, 4, 5};
    for (qsizetype r = 0; r < page.rowCount(); ++r)
        QCOMPARE(page.tableOf(r), tables[r]);
    QVERIFY(page.row(0).isHeaderCell(0) && page.row(0).isHeaderCell(12));
    QCOMPARE(page.row(0).text(2), u"Frequency"_s);
    QVERIFY(!page.row(1).isHeaderCell(2));
    QCOMPARE(page.row(1).text(0), u"13.0\u00b0E"_s);
    QCOMPARE(page.row(2).cellClass(0), u"v"_s);
    // A cell without a class gives an empty string.
    QCOMPARE(page.row(2).cellClass(2), QString());
    // With 14 cells the last index is 13, and that one is a header cell although the row is not
    // the first of the page.
    QCOMPARE(page.row(4).size(), 14);
    QVERIFY(page.row(4).isHeaderCell(13));
    QCOMPARE(page.row(4).text(13), u"Mis \u00e0 jour"_s);
    QCOMPARE(page.row(5).text(2), u"Ch\u00e2teau\u00a0TV"_s);
    // A line break within a cell is kept as "\r\n" in its text.
    QCOMPARE(page.row(6).text(6), u"Nagravision\r\nViaccess"_s);
}

} // namespace veltro

QTEST_GUILESS_MAIN(veltro::QuickChartPagesTest)
#include "QuickChartPagesTest.moc"
