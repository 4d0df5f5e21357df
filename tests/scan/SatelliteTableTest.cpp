/*
 * Checks the address that chartAddress() builds from a base address and a table index, where the
 * position ends up as a whole number in the query. The rows cover both ends of the table, an index
 * past it, and both directions of rounding.
 */
#include "scan/SatelliteTable.h"

#include <QTest>

using namespace veltro;
using namespace Qt::StringLiterals;

class SatelliteTableTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chartAddress_endsInThePositionNumber_data();
    void chartAddress_endsInThePositionNumber();
};

void SatelliteTableTest::chartAddress_endsInThePositionNumber_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("address");

    QTest::newRow("placeholder has no chart") << 0 << QString();
    // Positions count eastward round the circle, so 4 degrees west is 360 - 4 = 356.
    QTest::newRow("western position") << 1 << u"http://charts.test/charts?position=356"_s;
    QTest::newRow("4.8E rounds up") << 3 << u"http://charts.test/charts?position=5"_s;
    QTest::newRow("Hot Bird") << 5 << u"http://charts.test/charts?position=13"_s;
    // A half goes down here, 31.5 to 31, while 4.8 above goes up to 5.
    QTest::newRow("31.5E rounds down") << 6 << u"http://charts.test/charts?position=31"_s;
    QTest::newRow("last entry") << 18 << u"http://charts.test/charts?position=96"_s;
    QTest::newRow("past the table") << 19 << QString();
}

void SatelliteTableTest::chartAddress_endsInThePositionNumber()
{
    QFETCH(int, index);
    QFETCH(QString, address);
    // An empty QUrl turns into an empty string, so the rows without a chart compare equal to
    // QString().
    QCOMPARE(chartAddress(QUrl(u"http://charts.test"_s), index).toString(), address);
}

QTEST_MAIN(SatelliteTableTest)
#include "SatelliteTableTest.moc"
