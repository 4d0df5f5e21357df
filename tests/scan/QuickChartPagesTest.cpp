#include "scan/ChartParser.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace veltro {

class QuickChartPagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void samplePagesAndFixtures_readQuicklyAsTheFullParseReadsThem_data();
    void samplePagesAndFixtures_readQuicklyAsTheFullParseReadsThem();
};

void QuickChartPagesTest::samplePagesAndFixtures_readQuicklyAsTheFullParseReadsThem_data()
{
    QTest::addColumn<QString>("fileName");
    for (const QString& folder :
         {QStringLiteral(VELTRO_TEST_DATA "/scan"), QStringLiteral(VELTRO_SAMPLE_PAGES "/charts")}) {
        QDirIterator pages(folder, {u"*.html"_s}, QDir::Files);
        while (pages.hasNext()) {
            const QString fileName = pages.next();
            QTest::newRow(qPrintable(QFileInfo(fileName).fileName())) << fileName;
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

    const ChartPage quick = ChartPage::parse(bytes, ChartParser::cellsToRead());
    QVERIFY(quick.quickRows);
    const ChartPage full = ChartPage::parseFully(bytes);
    QVERIFY(!full.quickRows);
    QCOMPARE(quick.redecodeNames, full.redecodeNames);
    QCOMPARE(quick.rowCount(), full.rowCount());
    for (qsizetype r = 0; r < quick.rowCount(); ++r) {
        const ChartRowCells quickCells = quick.row(r);
        const ChartRowCells fullCells = full.row(r);
        QCOMPARE(quickCells.size(), fullCells.size());
        QCOMPARE(quick.tableOf(r), full.tableOf(r));
        for (int cell = 0; cell < quickCells.size() && cell < 32; ++cell)
            QCOMPARE(quickCells.isHeaderCell(cell), fullCells.isHeaderCell(cell));
        const QList<int> read = quickCells.size() == 5    ? QList<int>{1}
                                : quickCells.size() >= 11 ? QList<int>{2, 3, 4, 8, 9}
                                                          : QList<int>{};
        for (const int cell : read) {
            QCOMPARE(quickCells.text(cell), fullCells.text(cell));
            QCOMPARE(quickCells.cellClass(cell), fullCells.cellClass(cell));
        }
    }
}

} // namespace veltro

QTEST_GUILESS_MAIN(veltro::QuickChartPagesTest)
#include "QuickChartPagesTest.moc"
