#include "PageShapes.h"
#include "fakes/FakeLanguageChoice.h"
#include "scan/ChartParser.h"
#include "table/ChannelTableModel.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace veltro {

// Pages built to hurt the parser still give the channels around the hostile part, whatever
// their shape. Their times against a chart page of the same size are in the benchmarks.
class HostilePagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void channelsAroundTheHostilePart_read_data();
    void channelsAroundTheHostilePart_read();
};

void HostilePagesTest::channelsAroundTheHostilePart_read_data()
{
    QTest::addColumn<QByteArray>("page");
    for (const shapes::PageShape shape : shapes::allShapes())
        QTest::newRow(qPrintable(shapes::shapeName(shape))) << shapes::pageOfShape(shape, 400'000);
}

void HostilePagesTest::channelsAroundTheHostilePart_read()
{
    QFETCH(QByteArray, page);
    test::FakeLanguageChoice languages;
    languages.rus = true;
    ChannelTableModel table;
    ChartParser parser(table, languages);

    ParseChartPage(parser, page);

    QCOMPARE(table.count(), 2);
    QCOMPARE(table.row(0).cells.at(2), u"Before"_s);
    QCOMPARE(table.row(1).cells.at(2), u"After"_s);
}

} // namespace veltro

QTEST_APPLESS_MAIN(veltro::HostilePagesTest)
#include "HostilePagesTest.moc"
