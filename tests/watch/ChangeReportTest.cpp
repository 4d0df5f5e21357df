/*
 * Runs makeChangeReport on pairs of small channel lists and checks how it sorts the differences
 * into new, gone, moved and unchanged rows. Each case in the data table is written as short text
 * lines, which row() turns into channel rows. The base side also passes through storedRow, as if
 * it had been saved and read back, while the scanned side stays whole. outline() then flattens the
 * report into strings, so one comparison covers both the contents and the order of each group.
 */
#include "watch/ChangeReport.h"

#include "bases/BaseRows.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace veltro;

namespace {

// "transponder|name|audio|video"; audio and video may be left out ("rus" and "V").
ChannelRow row(const QString& line)
{
    // The two checks build on each other. "T|Name" has two fields, gets "rus" and then "V";
    // "T|Name|rus:eng" has three and gets just "V". The transponder and the name must be present,
    // since they are read by index without a check.
    QStringList fields = line.split(u'|');
    if (fields.size() < 3)
        fields.append(u"rus"_s);
    if (fields.size() < 4)
        fields.append(u"V"_s);
    ChannelRow result;
    // The number cell is "1" in each row, so the lists carry no numbering that could tell two rows
    // apart. The rest follow in the column order of the table.
    result.cells = {u"1"_s, fields[0], fields[1], fields[2], fields[3], u"идет открыто"_s};
    return result;
}

QList<ChannelRow> rows(const QStringList& lines)
{
    QList<ChannelRow> result;
    for (const QString& line : lines)
        result.append(row(line));
    return result;
}

// A base gives its rows back with each text cut to its field.
QList<ChannelRow> savedRows(const QStringList& lines)
{
    QList<ChannelRow> result;
    // Just the base side is cut this way. The cases with a long name or video therefore compare a
    // cut text with a whole one, which must still count as equal.
    for (const QString& line : lines)
        result.append(storedRow(row(line)));
    return result;
}

// 6 + 110 = 116 characters, more than the name field of a base keeps.
const QString LongName = u"Канал "_s + QString(110, u'x');

// The report in one list: "+name|transponder" new, "-name|transponder" gone, ">name|old>new"
// moved, each in the report's order, then "=n" unchanged.
QStringList outline(const ChangeReport& report)
{
    // A report without differences still gives one line, "=n", and report() relies on that when it
    // checks hasChanges().
    QStringList lines;
    for (const ChannelRow& r : report.appeared)
        lines.append(u'+' + r.cell(NameCell) + u'|' + r.cell(TransponderCell));
    for (const ChannelRow& r : report.gone)
        lines.append(u'-' + r.cell(NameCell) + u'|' + r.cell(TransponderCell));
    for (const MovedChannel& m : report.moved)
        lines.append(u'>' + m.after.cell(NameCell) + u'|' + m.before.cell(TransponderCell) + u'>' +
                     m.after.cell(TransponderCell));
    lines.append(u"=%1"_s.arg(report.unchanged));
    return lines;
}

// The beam stands after the fifth colon, the part that the comparison ignores. T1, T2 and T3
// differ before the first colon, so they count as different transponders.
const QString T1 = u"11727 H:27500:3/4:DVB-S:Ku:beam A"_s;
const QString T2 = u"11766 V:27500:3/4:DVB-S:Ku:beam A"_s;
const QString T3 = u"12015 H:27500:3/4:DVB-S:Ku:beam A"_s;

} // namespace

class ChangeReportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void report_data();
    void report();
    void noBase_everyScannedRowIsNewAndNoDate();
};

// Each expected list has to follow the order of outline(): new, gone, moved, then the count.
// Within a group the order matters as well, because the lists are compared element by element.
void ChangeReportTest::report_data()
{
    QTest::addColumn<QStringList>("base");
    QTest::addColumn<QStringList>("scanned");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("same channels in another order: no change")
        << QStringList{T1 + u"|Один"_s, T2 + u"|Два"_s} << QStringList{T2 + u"|Два"_s, T1 + u"|Один"_s}
        << QStringList{u"=2"_s};
    QTest::newRow("other transponder, same name, audio and video: moved, not new and gone")
        << QStringList{T1 + u"|Один"_s, T1 + u"|Два"_s} << QStringList{T2 + u"|Один"_s, T1 + u"|Два"_s}
        << QStringList{u">Один|"_s + T1 + u'>' + T2, u"=1"_s};
    QTest::newRow("other transponder and other audio: new and gone")
        << QStringList{T1 + u"|Один|rus"_s} << QStringList{T2 + u"|Один|rus:eng"_s}
        << QStringList{u"+Один|"_s + T2, u"-Один|"_s + T1, u"=0"_s};
    QTest::newRow("other transponder and other video: new and gone")
        << QStringList{T1 + u"|Один|rus|MPEG-2"_s} << QStringList{T2 + u"|Один|rus|MPEG-4"_s}
        << QStringList{u"+Один|"_s + T2, u"-Один|"_s + T1, u"=0"_s};
    QTest::newRow("other name on the same transponder: new and gone")
        << QStringList{T1 + u"|Один"_s} << QStringList{T1 + u"|Один HD"_s}
        << QStringList{u"+Один HD|"_s + T1, u"-Один|"_s + T1, u"=0"_s};
    QTest::newRow("change after the fifth colon only: the same channel")
        << QStringList{T1 + u"|Один"_s} << QStringList{u"11727 H:27500:3/4:DVB-S:Ku:beam B"_s + u"|Один"_s}
        << QStringList{u"=1"_s};
    // The row on T1 is found unchanged first and drops out, so the move is T2 to T3 and not T1 to
    // T3.
    QTest::newRow("same name on two transponders, one of them moves")
        << QStringList{T1 + u"|Один"_s, T2 + u"|Один"_s} << QStringList{T1 + u"|Один"_s, T3 + u"|Один"_s}
        << QStringList{u">Один|"_s + T2 + u'>' + T3, u"=1"_s};
    QTest::newRow("duplicate in the base, once in the scan: one gone")
        << QStringList{T1 + u"|Один"_s, T1 + u"|Один"_s} << QStringList{T1 + u"|Один"_s}
        << QStringList{u"-Один|"_s + T1, u"=1"_s};
    QTest::newRow("once in the base, duplicate in the scan: one new")
        << QStringList{T1 + u"|Один"_s} << QStringList{T1 + u"|Один"_s, T1 + u"|Один"_s}
        << QStringList{u"+Один|"_s + T1, u"=1"_s};
    // Nothing matches in place here. The first base row (T1) pairs with the first scanned row
    // (T3), and the second (T2) with the second.
    QTest::newRow("duplicates that moved pair off in order")
        << QStringList{T1 + u"|Один"_s, T2 + u"|Один"_s} << QStringList{T3 + u"|Один"_s, u"10700 V:1:2:3:4:5|Один"_s}
        << QStringList{u">Один|"_s + T1 + u'>' + T3, u">Один|"_s + T2 + u">10700 V:1:2:3:4:5"_s, u"=0"_s};
    // One base row can explain one move. T1 pairs with T2, the first scanned, and T3 is left over
    // as new.
    QTest::newRow("more moved in the scan than gone: the rest are new")
        << QStringList{T1 + u"|Один"_s} << QStringList{T2 + u"|Один"_s, T3 + u"|Один"_s}
        << QStringList{u"+Один|"_s + T3, u">Один|"_s + T1 + u'>' + T2, u"=0"_s};
    QTest::newRow("empty base: every scanned row new") << QStringList{} << QStringList{T1 + u"|Один"_s, T2 + u"|Два"_s}
                                                       << QStringList{u"+Один|"_s + T1, u"+Два|"_s + T2, u"=0"_s};
    QTest::newRow("base with more rows: the rest gone, in file order")
        << QStringList{T2 + u"|Два"_s, T1 + u"|Один"_s, T3 + u"|Три"_s} << QStringList{T1 + u"|Один"_s}
        << QStringList{u"-Два|"_s + T2, u"-Три|"_s + T3, u"=1"_s};
    QTest::newRow("empty scan and empty base: no change") << QStringList{} << QStringList{} << QStringList{u"=0"_s};
    QTest::newRow("video longer than a base holds, on another transponder: moved")
        << QStringList{T1 + u"|Один|rus|MPEG-2:16:9"_s} << QStringList{T2 + u"|Один|rus|MPEG-2:16:9"_s}
        << QStringList{u">Один|"_s + T1 + u'>' + T2, u"=0"_s};
    QTest::newRow("name longer than a base holds: the same channel")
        << QStringList{T1 + u'|' + LongName} << QStringList{T1 + u'|' + LongName} << QStringList{u"=1"_s};
}

void ChangeReportTest::report()
{
    QFETCH(QStringList, base);
    QFETCH(QStringList, scanned);
    QFETCH(QStringList, expected);

    // The scan comes first and the base second; swapping them would turn new into gone.
    const ChangeReport report = makeChangeReport(rows(scanned), StoredBase{savedRows(base), u"01.12.2026"_s});

    QCOMPARE(outline(report), expected);
    QVERIFY(report.hasBase);
    QCOMPARE(report.baseDate, u"01.12.2026"_s);
    // The last line of expected is the count, so a size above 1 means at least one new, gone or
    // moved row. For {"=2"} the size is 1 and hasChanges() must be false.
    QCOMPARE(report.hasChanges(), expected.size() > 1);
}

void ChangeReportTest::noBase_everyScannedRowIsNewAndNoDate()
{
    // Without a base there is nothing to pair with, so two equal rows are reported as two new ones
    // and not merged.
    const ChangeReport report = makeChangeReport(rows({T1 + u"|Один"_s, T1 + u"|Один"_s}), std::nullopt);

    QVERIFY(!report.hasBase);
    QVERIFY(report.baseDate.isEmpty());
    QCOMPARE(outline(report), (QStringList{u"+Один|"_s + T1, u"+Один|"_s + T1, u"=0"_s}));
}

QTEST_GUILESS_MAIN(ChangeReportTest)
#include "ChangeReportTest.moc"
