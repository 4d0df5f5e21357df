// The history window's plot on its own: the date axis's ticks, and what a first run and the runs
// of one day show.

#include "app/history/DateAxis.h"
#include "app/history/HistoryPlot.h"

#include <QImage>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace veltro;

namespace {

// The rows give their moments as day offsets from this date, and the expected labels are written
// out from it: at(30, morning) is 04.04.2026. Another date here breaks them all.
const QDate Day(2026, 3, 5);

QDateTime at(int days, QTime time)
{
    return QDateTime(Day.addDays(days), time);
}

// The second and third counts follow from the first, 400 giving 200 and 100, so the three lines
// lie at different heights and do not cover each other.
history::RunCounts run(const QDateTime& when, int all)
{
    return history::RunCounts{when, all, all / 2, all / 4, {u"rus"_s}};
}

// The pixels of about the colour, anywhere on the widget.
int pixelsOf(QWidget& widget, const QColor& colour)
{
    const QImage image = widget.grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // The three channel differences are summed, so slightly blended edge pixels still
            // count: 13 off in each channel makes 39 and is counted, 14 off in each makes 42 and
            // is not.
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                    std::abs(pixel.blue() - colour.blue()) < 40)
                ++count;
        }
    }
    return count;
}

} // namespace

class HistoryPlotTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dateAxis_neverRepeatsALabel_data();
    void dateAxis_neverRepeatsALabel();
    void runsOfAMoment_areDrawnAsTheirPoints_data();
    void runsOfAMoment_areDrawnAsTheirPoints();
    void runsOfOneDay_areToldApartByTheirTimes();
};

void HistoryPlotTest::dateAxis_neverRepeatsALabel_data()
{
    QTest::addColumn<QDateTime>("first");
    QTest::addColumn<QDateTime>("last");
    QTest::addColumn<QStringList>("labels");

    const QTime morning(9, 0);
    // Equal ends would leave the axis without any width, hence the day added on both sides.
    QTest::newRow("a single run: a day either side") << at(0, morning) << at(0, morning)
                                                     << QStringList{u"04.03.2026"_s, u"05.03.2026"_s, u"06.03.2026"_s};
    // Labels to the minute would read 05.03 09:00 for both runs, so the two share the axis of a
    // single one.
    QTest::newRow("runs half a minute apart: as one") << at(0, morning) << at(0, QTime(9, 0, 30))
                                                      << QStringList{u"04.03.2026"_s, u"05.03.2026"_s, u"06.03.2026"_s};
    QTest::newRow("two runs a minute apart") << at(0, morning) << at(0, QTime(9, 1))
                                             << QStringList{u"05.03 09:00"_s, u"05.03 09:01"_s};
    // Nine hours in six steps make 90 minutes a step, which uses all seven ticks.
    QTest::newRow("runs of one day: their times")
        << at(0, morning) << at(0, QTime(18, 0))
        << QStringList{u"05.03 09:00"_s, u"05.03 10:30"_s, u"05.03 12:00"_s, u"05.03 13:30"_s,
                       u"05.03 15:00"_s, u"05.03 16:30"_s, u"05.03 18:00"_s};
    QTest::newRow("over a day and a half: its ends") << at(0, morning) << at(1, QTime(21, 0))
                                                     << QStringList{u"05.03.2026"_s, u"06.03.2026"_s};
    // Seven even ticks would stand 20 hours apart and name 07.03 twice, at 01:00 and at 21:00; a
    // step of a whole day leaves six.
    QTest::newRow("five days: fewer ticks") << at(0, morning) << at(5, morning)
                                            << QStringList{u"05.03.2026"_s, u"06.03.2026"_s, u"07.03.2026"_s,
                                                           u"08.03.2026"_s, u"09.03.2026"_s, u"10.03.2026"_s};
    QTest::newRow("runs out of time order (a clock set back)")
        << at(5, morning) << at(0, morning)
        << QStringList{u"05.03.2026"_s, u"06.03.2026"_s, u"07.03.2026"_s, u"08.03.2026"_s, u"09.03.2026"_s,
                       u"10.03.2026"_s};
    QTest::newRow("a month: every five days") << at(0, morning) << at(30, morning)
                                              << QStringList{u"05.03.2026"_s, u"10.03.2026"_s, u"15.03.2026"_s,
                                                             u"20.03.2026"_s, u"25.03.2026"_s, u"30.03.2026"_s,
                                                             u"04.04.2026"_s};
    // Six steps of 60 days from 5 March fall on 4 May, 3 July, 1 September, 31 October, 30
    // December and 28 February: the months are skipped unevenly, yet none comes twice.
    QTest::newRow("a year: months") << at(0, morning) << at(360, morning)
                                    << QStringList{u"03.2026"_s, u"05.2026"_s, u"07.2026"_s, u"09.2026"_s,
                                                   u"10.2026"_s, u"12.2026"_s, u"02.2027"_s};
}

void HistoryPlotTest::dateAxis_neverRepeatsALabel()
{
    QFETCH(QDateTime, first);
    QFETCH(QDateTime, last);
    QFETCH(QStringList, labels);
    const DateAxis axis = dateAxis(first, last, 7);
    // One row hands the two moments over in reverse, so the axis is held against the earlier and
    // the later of them, not against first and last.
    QVERIFY(axis.first <= std::min(first, last) && axis.last >= std::max(first, last));
    QCOMPARE(tickLabels(axis), labels);
}

void HistoryPlotTest::runsOfAMoment_areDrawnAsTheirPoints_data()
{
    QTest::addColumn<QList<history::RunCounts>>("runs");
    QTest::newRow("a first run") << QList<history::RunCounts>{run(at(0, QTime(9, 0)), 400)};
    QTest::newRow("two runs seconds apart")
        << QList<history::RunCounts>{run(at(0, QTime(9, 0)), 400), run(at(0, QTime(9, 0, 10)), 400)};
}

// A satellite's first scan is one run: no line joins it to another, and its points show. So do
// those of runs a line between would be too short to see.
void HistoryPlotTest::runsOfAMoment_areDrawnAsTheirPoints()
{
    QFETCH(QList<history::RunCounts>, runs);
    HistoryPlot plot;
    plot.resize(640, 360);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    const QColor colour = HistoryPlot::lineColour(HistoryPlot::Line::All);
    // Counted before any runs are set and at the same size: what the empty plot already shows in
    // this colour must not pass for points.
    const int legendOnly = pixelsOf(plot, colour);

    plot.setCounts(runs);
    QCOMPARE(plot.points(HistoryPlot::Line::All).size(), runs.size());
    QVERIFY2(pixelsOf(plot, colour) > legendOnly + 10,
             qPrintable(u"%1 pixels of the line's colour with its points, %2 without"_s.arg(pixelsOf(plot, colour))
                            .arg(legendOnly)));
    // A single run and two runs ten seconds apart both get the axis of one moment.
    QCOMPARE(plot.dateLabels(), (QStringList{u"04.03.2026"_s, u"05.03.2026"_s, u"06.03.2026"_s}));
}

void HistoryPlotTest::runsOfOneDay_areToldApartByTheirTimes()
{
    HistoryPlot plot;
    plot.setCounts({run(at(0, QTime(9, 0)), 400), run(at(0, QTime(12, 0)), 410), run(at(0, QTime(18, 0)), 420)});
    const QStringList labels = plot.dateLabels();
    QVERIFY2(labels.size() >= 2, qPrintable(labels.join(u", ")));
    // removeDuplicates() changes the list in place and returns how many entries it took out, hence
    // the copy and the zero.
    QCOMPARE(QStringList(labels).removeDuplicates(), 0);
    // The ticks must start and end exactly on the first and the last run; how many lie between is
    // left open.
    QCOMPARE(labels.first(), u"05.03 09:00"_s);
    QCOMPARE(labels.last(), u"05.03 18:00"_s);
}

QTEST_MAIN(HistoryPlotTest)

#include "HistoryPlotTest.moc"
