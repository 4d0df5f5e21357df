/*
 * Checks compareWithBase, which compares a table with rows loaded from a base, changes the table
 * in place and returns the number of changes. Two keys are at work. A table row is looked up by
 * its transponder up to the fifth colon plus the name, and marked "+" if not found; a base row is
 * looked up by the whole transponder plus the name, and appended with "-" if not found. Fixed
 * cases pin these rules, and random tables are checked against a slow reference.
 */
#include "bases/Comparison.h"
#include "bases/BaseRows.h"
#include "fakes/TableRows.h"
#include "table/ChannelTableModel.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace veltro;

namespace {

// Leaves the number cell blank for fill() or numbered() to set. Rows used as the base get pictures
// too, so the check that appended rows have none shows that the comparison drops them.
ChannelRow channel(const QString& transponder, const QString& name)
{
    ChannelRow row;
    row.cells = {QString(), transponder, name, u"rus"_s, u"MPEG-2"_s, u"идет открыто"_s};
    row.pictures[NameCell] = CellPicture::Television;
    row.pictures[CodingCell] = CellPicture::FreeToAir;
    return row;
}

void fill(ChannelTableModel& table, const QList<ChannelRow>& rows)
{
    table.clear();
    // Loops over copies, since each row is numbered and then moved into the table; the caller's
    // list stays as it was.
    for (ChannelRow row : rows) {
        row.cells[NumberCell] = QString::number(table.count() + 1);
        table.appendRow(std::move(row));
    }
}

QList<ChannelRow> numbered(QList<ChannelRow> rows)
{
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i].cells[NumberCell] = QString::number(i + 1);
    return rows;
}

// The comparison as plain nested scans, every row against every row of the other side, for
// checking that the hashed form finds the same rows.
int nestedCompare(QList<ChannelRow>& table, const QList<ChannelRow>& old)
{
    int changes = 0;
    const qsizetype present = table.size();
    for (qsizetype i = 0; i < present; ++i) {
        bool found = false;
        // Loose key: both transponders are cut behind the fifth colon, so 1:2:3:4:5:new finds
        // 1:2:3:4:5:old if the names are equal.
        for (const ChannelRow& o : old)
            found = found || TranspKey(o.cell(TransponderCell)) + o.cell(NameCell) ==
                                 TranspKey(table[i].cell(TransponderCell)) + table[i].cell(NameCell);
        if (!found) {
            table[i].mark = u"+"_s;
            table[i].cells.append(u"Появился"_s);
            ++changes;
        }
    }
    for (const ChannelRow& o : old) {
        bool found = false;
        // Full key, with nothing cut. The scan also covers the rows appended so far, so a second
        // base row with the same key finds the copy of the first and is not added again.
        for (const ChannelRow& t : table)
            found = found || t.cell(TransponderCell) + t.cell(NameCell) == o.cell(TransponderCell) + o.cell(NameCell);
        if (!found) {
            ChannelRow gone = o;
            gone.mark = u"-"_s;
            gone.cells[NumberCell] = QString::number(table.size() + 1);
            gone.cells.append(u"Ушел"_s);
            table.append(gone);
            ++changes;
        }
    }
    return changes;
}

} // namespace

// Makes ChannelRow known to Qt's metatype system, which the data columns go through. It stands
// outside the unnamed namespace because the macro specialises a Qt template.
Q_DECLARE_METATYPE(veltro::ChannelRow)

class ComparisonTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void transpKey_data()
    {
        QTest::addColumn<QString>("transponder");
        QTest::addColumn<QString>("key");
        // The cut comes right behind the fifth colon, so the colon itself belongs to the key and
        // 3/4:Irdeto is dropped.
        QTest::newRow("up to the fifth colon")
            << u"11727:H:DVB-S2:8PSK:27500:3/4:Irdeto"_s << u"11727:H:DVB-S2:8PSK:27500:"_s;
        QTest::newRow("exactly five, the last at the end") << u"a:b:c:d:e:"_s << u"a:b:c:d:e:"_s;
        QTest::newRow("fewer than five is the whole text") << u"a:b:c:d:e"_s << u"a:b:c:d:e"_s;
        QTest::newRow("empty pieces count") << u":::::x"_s << u":::::"_s;
        QTest::newRow("empty") << QString() << QString();
    }

    void transpKey()
    {
        QFETCH(QString, transponder);
        QFETCH(QString, key);
        QCOMPARE(TranspKey(transponder), key);
    }

    void compare_marksNewAndAppendsGone_data()
    {
        QTest::addColumn<QList<ChannelRow>>("table");
        QTest::addColumn<QList<ChannelRow>>("old");
        QTest::addColumn<int>("changes");
        QTest::addColumn<QStringList>("expected");

        const QString t = u"11727:H:DVB-S2:8PSK:27500:3/4"_s;
        const QString fields = u"|rus|MPEG-2|идет открыто"_s;
        // The base holds the same rows in the other order: place and number play no part in the
        // match.
        QTest::newRow("same rows") << QList{channel(t, u"A"_s), channel(t, u"B"_s)}
                                   << QList{channel(t, u"B"_s), channel(t, u"A"_s)} << 0
                                   << QStringList{u"|1|"_s + t + u"|A"_s + fields, u"|2|"_s + t + u"|B"_s + fields};
        QTest::newRow("empty base") << QList{channel(t, u"A"_s)} << QList<ChannelRow>() << 1
                                    << QStringList{u"+|1|"_s + t + u"|A"_s + fields + u"|Появился"_s};
        QTest::newRow("both empty") << QList<ChannelRow>() << QList<ChannelRow>() << 0 << QStringList();
        QTest::newRow("empty table") << QList<ChannelRow>() << QList{channel(u"t1"_s, u"A"_s), channel(u"t2"_s, u"B"_s)}
                                     << 2
                                     << QStringList{u"-|1|t1|A"_s + fields + u"|Ушел"_s,
                                                    u"-|2|t2|B"_s + fields + u"|Ушел"_s};
        // The loose key 1:2:3:4:5:A is the same on both sides, so the table row stays unmarked.
        // The full texts differ, so the base row is reported as gone: one change, not two.
        QTest::newRow("changed after the fifth colon")
            << QList{channel(u"1:2:3:4:5:new"_s, u"A"_s)} << QList{channel(u"1:2:3:4:5:old"_s, u"A"_s)} << 1
            << QStringList{u"|1|1:2:3:4:5:new|A"_s + fields, u"-|2|1:2:3:4:5:old|A"_s + fields + u"|Ушел"_s};
        QTest::newRow("changed within the first five pieces")
            << QList{channel(u"1:2:3:4:X:6"_s, u"A"_s)} << QList{channel(u"1:2:3:4:5:6"_s, u"A"_s)} << 2
            << QStringList{u"+|1|1:2:3:4:X:6|A"_s + fields + u"|Появился"_s,
                           u"-|2|1:2:3:4:5:6|A"_s + fields + u"|Ушел"_s};
        QTest::newRow("fewer than five colons compare whole")
            << QList{channel(u"1:2:new"_s, u"A"_s)} << QList{channel(u"1:2:old"_s, u"A"_s)} << 2
            << QStringList{u"+|1|1:2:new|A"_s + fields + u"|Появился"_s, u"-|2|1:2:old|A"_s + fields + u"|Ушел"_s};
        // Both table rows have the loose key 1:2:3:4:5:A and are found through the same base row;
        // a match does not use it up. The base row in turn finds its full key in the first table
        // row.
        QTest::newRow("two table rows found through one old row")
            << QList{channel(u"1:2:3:4:5:a"_s, u"A"_s), channel(u"1:2:3:4:5:b"_s, u"A"_s)}
            << QList{channel(u"1:2:3:4:5:a"_s, u"A"_s)} << 0
            << QStringList{u"|1|1:2:3:4:5:a|A"_s + fields, u"|2|1:2:3:4:5:b|A"_s + fields};
        // The first of the equal base rows is appended as row 2, and the second then finds it
        // there. That makes two changes: the new row and one gone row.
        QTest::newRow("old rows sharing a full key give one gone row")
            << QList{channel(u"x"_s, u"Z"_s)} << QList{channel(u"t"_s, u"A"_s), channel(u"t"_s, u"A"_s)} << 2
            << QStringList{u"+|1|x|Z"_s + fields + u"|Появился"_s, u"-|2|t|A"_s + fields + u"|Ушел"_s};
        // ab + c and a + bc both give abc, so these two different channels count as the same.
        QTest::newRow("keys join transponder and name with nothing between")
            << QList{channel(u"ab"_s, u"c"_s)} << QList{channel(u"a"_s, u"bc"_s)} << 0
            << QStringList{u"|1|ab|c"_s + fields};
    }

    void compare_marksNewAndAppendsGone()
    {
        QFETCH(QList<ChannelRow>, table);
        QFETCH(QList<ChannelRow>, old);
        QFETCH(int, changes);
        QFETCH(QStringList, expected);

        ChannelTableModel model;
        fill(model, table);
        // The base rows bring numbers of their own, but the expected texts number appended rows on
        // from the end of the table.
        QCOMPARE(compareWithBase(model, numbered(old)), changes);
        QCOMPARE(test::markedRows(model), expected);
        // Rows copied in from the base carry no pictures.
        for (int i = int(table.size()); i < model.count(); ++i)
            QCOMPARE(model.row(i).picture(NameCell), CellPicture::None);
    }

    void compare_secondPress_countsOnlyTheNewRowsAgain()
    {
        ChannelTableModel model;
        fill(model, {channel(u"t"_s, u"New"_s), channel(u"t"_s, u"Kept"_s)});
        const QList<ChannelRow> old = numbered({channel(u"t"_s, u"Kept"_s), channel(u"t"_s, u"Gone"_s)});
        // The first call marks New and appends Gone: 2 changes. In the second, New still has no
        // match and gets its remark once more, while Gone now stands in the table. Its base row is
        // found there, and it is itself found in the base, so only 1 change is counted.
        QCOMPARE(compareWithBase(model, old), 2);
        QCOMPARE(compareWithBase(model, old), 1);
        const QString fields = u"|rus|MPEG-2|идет открыто"_s;
        QCOMPARE(test::markedRows(model), (QStringList{
                                              u"+|1|t|New"_s + fields + u"|Появился|Появился"_s,
                                              u"|2|t|Kept"_s + fields,
                                              u"-|3|t|Gone"_s + fields + u"|Ушел"_s,
                                          }));
    }

    void compare_rightAfterSaving_data()
    {
        QTest::addColumn<QString>("transponder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("changes");
        QTest::addColumn<QStringList>("marks");

        QTest::newRow("texts that fit") << u"11727:H:DVB-S2:8PSK:27500:3/4"_s << u"Первый канал"_s << 0
                                        << QStringList{u""_s};
        // The stored transponder is cut, so only the full key misses.
        QTest::newRow("transponder of 160") << QString(160, u':') << u"A"_s << 1 << QStringList{u""_s, u"-"_s};
        // The stored name keeps 100 of its 120 characters. The name is part of both keys, so both
        // miss, and the same channel shows up as new and as gone.
        QTest::newRow("name of 120") << u"t"_s << QString(120, u'Н') << 2 << QStringList{u"+"_s, u"-"_s};
        QTest::newRow("outside the code page") << u"t"_s << u"中文"_s << 2 << QStringList{u"+"_s, u"-"_s};
    }

    void compare_rightAfterSaving()
    {
        QFETCH(QString, transponder);
        QFETCH(QString, name);
        QFETCH(int, changes);
        QFETCH(QStringList, marks);

        ChannelTableModel model;
        fill(model, {channel(transponder, name)});
        // Goes through the stored form and back without a file, so cut texts and replaced
        // characters take effect as they would in a saved base.
        const QList<ChannelRow> old = oldRows(recordsFromTable(model, QDate(2026, 1, 5)));
        QCOMPARE(compareWithBase(model, old), changes);
        QStringList shown;
        for (int i = 0; i < model.count(); ++i)
            shown.append(model.mark(i));
        QCOMPARE(shown, marks);
    }

    void compare_findsWhatNestedScansFind()
    {
        // Few distinct pieces, so that keys collide in every way: same loose key, same full
        // key, duplicates on both sides.
        QRandomGenerator random(20260105);
        auto pick = [&random](std::initializer_list<QString> choices) {
            return *(choices.begin() + random.bounded(int(choices.size())));
        };
        auto randomRows = [&](int count) {
            QList<ChannelRow> rows;
            for (int i = 0; i < count; ++i) {
                // Behind the first two choices the added letter comes after the fifth colon and
                // changes the full key only; behind 1:2 it changes both keys.
                const QString transponder =
                    pick({u"1:2:3:4:5:"_s, u"1:2:3:4:X:"_s, u"1:2"_s}) + pick({u"a"_s, u"b"_s, QString()});
                rows.append(channel(transponder, pick({u"A"_s, u"B"_s, u"C"_s})));
            }
            return numbered(rows);
        };
        // bounded(8) gives 0 to 7 rows a side, so either may be empty. The seed is fixed, so a
        // failing round comes back on the next run.
        for (int round = 0; round < 200; ++round) {
            const QList<ChannelRow> table = randomRows(random.bounded(8));
            const QList<ChannelRow> old = randomRows(random.bounded(8));
            ChannelTableModel model;
            fill(model, table);
            QList<ChannelRow> reference = numbered(table);
            const int expectedChanges = nestedCompare(reference, old);
            QCOMPARE(compareWithBase(model, old), expectedChanges);
            // Has to come before the loop: a failed QCOMPARE leaves the slot, and without it at(i)
            // could run past the end of the reference.
            QCOMPARE(model.count(), int(reference.size()));
            for (int i = 0; i < model.count(); ++i) {
                QCOMPARE(model.mark(i), reference.at(i).mark);
                QCOMPARE(model.row(i).cells, reference.at(i).cells);
            }
        }
    }
};

QTEST_GUILESS_MAIN(ComparisonTest)
#include "ComparisonTest.moc"
