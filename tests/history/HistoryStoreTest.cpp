#include "history/HistoryStore.h"

#include "HistoryRows.h"
#include "bases/BaseFile.h"
#include "bases/BaseRows.h"
#include "bases/Comparison.h"
#include "table/ChannelTableModel.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace veltro;
using namespace veltro::history;
using namespace historytest;

class HistoryStoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recordsRunSequences_data();
    void recordsRunSequences();
    void readsChartsBackByDay();
    void twoWritersAndAReaderOnOneFile();
    void eventsKeepToTheDates();
    void changesBetweenAreCompares();
    void countsAndSatellites();
    void seedsFromBases();
};

void HistoryStoreTest::recordsRunSequences_data()
{
    QTest::addColumn<QStringList>("runs");
    QTest::addColumn<QStringList>("events");

    QTest::newRow("first run is no event") << QStringList{u"A B"_s} << QStringList{};
    QTest::newRow("new") << QStringList{u"A"_s, u"A B"_s} << QStringList{u"1 + B@T1"_s};
    QTest::newRow("gone") << QStringList{u"A B"_s, u"A"_s} << QStringList{u"1 - B@T1@rus"_s};
    QTest::newRow("moved") << QStringList{u"A@T1 B@T1"_s, u"A@T2 B@T1"_s} << QStringList{u"1 > A@T1>T2"_s};
    QTest::newRow("back again") << QStringList{u"A B"_s, u"A"_s, u"A B"_s}
                                << QStringList{u"1 - B@T1@rus"_s, u"2 + B@T1"_s};
    QTest::newRow("moved and back") << QStringList{u"A@T1"_s, u"A@T2"_s, u"A@T1"_s}
                                    << QStringList{u"1 > A@T1>T2"_s, u"2 > A@T2>T1"_s};
    // Rows of one key pair off in order: the first with the first, so the second goes.
    QTest::newRow("duplicate names") << QStringList{u"A@T1@rus A@T1@ukr"_s, u"A@T1@ukr"_s}
                                     << QStringList{u"1 - A@T1@ukr"_s};
    QTest::newRow("duplicate moves one") << QStringList{u"A@T1 A@T1"_s, u"A@T2"_s}
                                         << QStringList{u"1 - A@T1@rus"_s, u"1 > A@T1>T2"_s};
    QTest::newRow("duplicate comes") << QStringList{u"A"_s, u"A A"_s, u"A A A"_s}
                                     << QStringList{u"1 + A@T1"_s, u"2 + A@T1"_s};
    // Texts other than the key change without an event, and the channel stays one.
    QTest::newRow("audio changes") << QStringList{u"A@T1@rus"_s, u"A@T1@rus,eng"_s, u""_s}
                                   << QStringList{u"2 - A@T1@rus,eng"_s};
    QTest::newRow("empty charts") << QStringList{u""_s, u""_s} << QStringList{};
    QTest::newRow("from empty") << QStringList{u""_s, u"A"_s} << QStringList{u"1 + A@T1"_s};
    QTest::newRow("to empty") << QStringList{u"A"_s, u""_s} << QStringList{u"1 - A@T1@rus"_s};
    QTest::newRow("same chart") << QStringList{u"A B"_s, u"B A"_s, u"A B"_s} << QStringList{};
    // At each run new, gone and moved in that order, like a check's report.
    QTest::newRow("all at once") << QStringList{u"A@T1 B C"_s, u"D A@T2 C"_s}
                                 << QStringList{u"1 + D@T1"_s, u"1 - B@T1@rus"_s, u"1 > A@T1>T2"_s};
}

// Each sequence is recorded twice: by one store, and by a store opened anew for every run, so
// that the chart a store keeps between runs and the one it reads from the file pair off alike.
void HistoryStoreTest::recordsRunSequences()
{
    QFETCH(QStringList, runs);
    QFETCH(QStringList, events);
    QTemporaryDir kept;
    QTemporaryDir reopened;
    HistoryStore store;
    QVERIFY(store.open(kept.path() + u'/'));
    for (int day = 0; day < runs.size(); ++day) {
        QVERIFY(store.record(run(day, runs.at(day))));
        HistoryStore fresh;
        QVERIFY(fresh.open(reopened.path() + u'/'));
        QVERIFY(fresh.record(run(day, runs.at(day))));
    }
    QCOMPARE(outline(store.events(13)), events);
    HistoryStore again;
    QVERIFY(again.open(reopened.path() + u'/'));
    QCOMPARE(outline(again.events(13)), events);
    QCOMPARE(store.counts(13).size(), runs.size());
}

void HistoryStoreTest::readsChartsBackByDay()
{
    QTemporaryDir folder;
    HistoryStore store;
    QVERIFY(store.open(folder.path() + u'/'));
    QVERIFY(store.record(run(0, u"B@T2 A@T1"_s)));
    QVERIFY(store.record(run(2, u"A@T1@rus,eng C@T3"_s)));

    auto texts = [](const QList<ChannelRow>& rows) {
        QStringList lines;
        for (const ChannelRow& r : rows)
            lines.append(r.cells.join(u'|'));
        return lines;
    };
    const QString fta = FreeToAirCoding;
    QVERIFY(store.chartAt(13, FirstDay.date().addDays(-1)).isEmpty());
    // Sorted by transponder and numbered, as a scan leaves its table.
    const QStringList first{u"1|T1|A|rus|V|"_s + fta, u"2|T2|B|rus|V|"_s + fta};
    QCOMPARE(texts(store.chartAt(13, FirstDay.date())), first);
    QCOMPARE(texts(store.chartAt(13, FirstDay.date().addDays(1))), first);
    const QStringList third{u"1|T1|A|rus,eng|V|"_s + fta, u"2|T3|C|rus|V|"_s + fta};
    QCOMPARE(texts(store.chartAt(13, FirstDay.date().addDays(2))), third);
    QCOMPARE(texts(store.chartAt(13, FirstDay.date().addDays(300))), third);
    QCOMPARE(store.chartAt(13, FirstDay.date()).first().picture(CodingCell), CellPicture::FreeToAir);
    QVERIFY(store.chartAt(19, FirstDay.date()).isEmpty());
}

// Two programs record into one history (a check beside the window), and the window reads it:
// each goes on from what the other wrote, however its own view of the file was before.
void HistoryStoreTest::twoWritersAndAReaderOnOneFile()
{
    QTemporaryDir folder;
    const QString files = folder.path() + u'/';
    HistoryStore window;
    HistoryStore check;
    HistoryStore reader;
    QVERIFY(window.open(files));
    QVERIFY(check.open(files));
    QVERIFY(window.record(run(0, u"A@T1"_s)));
    QVERIFY(reader.open(files, HistoryStore::Access::ReadOnly));
    QCOMPARE(outline(reader.events(13)), QStringList());
    // A transponder new to both: its text is made once.
    QVERIFY(check.record(run(1, u"A@T1 B@T9"_s)));
    QVERIFY(window.record(run(2, u"A@T1 B@T9 C@T9"_s)));
    QVERIFY(check.record(run(3, u"B@T9 C@T9"_s)));
    const QStringList expected{u"1 + B@T9"_s, u"2 + C@T9"_s, u"3 - A@T1@rus"_s};
    QCOMPARE(outline(window.events(13)), expected);
    QCOMPARE(outline(check.events(13)), expected);
    // The reader, open since the first run, knows the texts that came after it.
    QCOMPARE(outline(reader.events(13)), expected);
    QCOMPARE(reader.chartAt(13, FirstDay.date().addDays(3)).size(), 2);
}

void HistoryStoreTest::eventsKeepToTheDates()
{
    QTemporaryDir folder;
    HistoryStore store;
    QVERIFY(store.open(folder.path() + u'/'));
    const QStringList charts{u"A"_s, u"A B"_s, u"A B C"_s, u"B C"_s, u"B"_s};
    for (int day = 0; day < charts.size(); ++day)
        QVERIFY(store.record(run(day, charts.at(day))));
    const QDate d0 = FirstDay.date();
    QCOMPARE(outline(store.events(13, d0.addDays(2), d0.addDays(3))), (QStringList{u"2 + C@T1"_s, u"3 - A@T1@rus"_s}));
    QCOMPARE(outline(store.events(13, d0.addDays(4), {})), QStringList{u"4 - C@T1@rus"_s});
    QCOMPARE(outline(store.events(13, {}, d0.addDays(1))), QStringList{u"1 + B@T1"_s});
    QVERIFY(store.events(13, d0.addDays(5), {}).isEmpty());
    QVERIFY(store.events(13, d0.addDays(3), d0.addDays(2)).isEmpty());
    QVERIFY(store.events(19).isEmpty());
}

void HistoryStoreTest::changesBetweenAreCompares()
{
    QTemporaryDir folder;
    HistoryStore store;
    QVERIFY(store.open(folder.path() + u'/'));
    QVERIFY(store.record(run(0, u"A@T1 B@T2"_s)));
    QVERIFY(store.record(run(1, u"A@T1 C@T3"_s)));

    // What Compare makes of the second chart against the first saved as a base.
    ChannelTableModel table;
    for (const ChannelRow& r : store.chartAt(13, FirstDay.date().addDays(1)))
        table.appendRow(r);
    QList<ChannelRow> old;
    for (ChannelRow r : store.chartAt(13, FirstDay.date()))
        old.append(r);
    compareWithBase(table, old);

    const QList<ChannelRow> changes = store.changesBetween(13, FirstDay.date(), FirstDay.date().addDays(1));
    QCOMPARE(changes.size(), 3);
    QCOMPARE(changes.at(1).mark, u"+"_s);
    QCOMPARE(changes.at(1).cell(NameCell), u"C"_s);
    QCOMPARE(changes.at(2).mark, u"-"_s);
    QCOMPARE(changes.at(2).cell(NameCell), u"B"_s);
    for (int i = 0; i < table.count(); ++i)
        QCOMPARE(changes.at(i).cells, table.row(i).cells);
}

void HistoryStoreTest::countsAndSatellites()
{
    QTemporaryDir folder;
    HistoryStore store;
    QVERIFY(store.open(folder.path() + u'/'));
    QVERIFY(store.isNew());
    QVERIFY(store.record(run(0, u"A B"_s)));
    QVERIFY(store.record(run(3, u"A"_s, {u"rus"_s, u"ukr"_s})));
    RunRecord other = run(1, u"X"_s);
    other.position = 36;
    other.satelliteName = u"Eutelsat 36B/36C 36.0°E"_s;
    QVERIFY(store.record(other));

    const QList<RunCounts> points = store.counts(13);
    QCOMPARE(points.size(), 2);
    QCOMPARE(points.at(0).at, FirstDay);
    QCOMPARE(points.at(0).allChannels, 4);
    QCOMPARE(points.at(0).inLanguages, 2);
    QCOMPARE(points.at(1).languages, (QStringList{u"rus"_s, u"ukr"_s}));
    // Another language choice shows other channels: what it adds or leaves out is no event.
    QVERIFY(store.events(13).isEmpty());

    const QList<SatelliteSpan> spans = store.satellites();
    QCOMPARE(spans.size(), 2);
    QCOMPARE(spans.at(0).position, 13);
    QCOMPARE(spans.at(0).satelliteName, u"Hot Bird 13.0°E"_s);
    QCOMPARE(spans.at(0).firstRun, FirstDay);
    QCOMPARE(spans.at(0).lastRun, FirstDay.addDays(3));
    QCOMPARE(spans.at(0).runs, 2);
    QCOMPARE(spans.at(1).position, 36);

    HistoryStore reopened;
    QVERIFY(reopened.open(folder.path() + u'/', HistoryStore::Access::ReadOnly));
    QVERIFY(!reopened.isNew());
    QCOMPARE(reopened.satellites().size(), 2);
}

void HistoryStoreTest::seedsFromBases()
{
    QTemporaryDir folder;
    const QString files = folder.path() + u'/';
    ChannelTableModel table;
    for (const ChannelRow& r : chart(u"A@T1 B@T2"_s))
        table.appendRow(r);
    saveTable(basePath(files, u"Hot Bird 13.0°E"_s), table, QDate(2025, 11, 3));
    table.clear();
    saveTable(basePath(files, u"Astra 19.2°E"_s), table, QDate(2025, 12, 1));
    // A base that cannot be read is left out, and the others are still taken in.
    QDir().mkpath(basePath(files, u"Amos 4.0°W"_s));

    HistoryStore store;
    QVERIFY(store.open(files));
    QVERIFY(store.isNew());
    const Outcome seeded = store.seedFromBases(files, {{13, u"Hot Bird 13.0°E"_s},
                                                       {19, u"Astra 19.2°E"_s},
                                                       {-4, u"Amos 4.0°W"_s},
                                                       {36, u"Eutelsat 36B/36C 36.0°E"_s}});
    QVERIFY2(seeded, qPrintable(seeded.error));
    QVERIFY(!store.isNew());
    const QList<SatelliteSpan> spans = store.satellites();
    QCOMPARE(spans.size(), 2);
    QCOMPARE(spans.at(0).position, 13);
    QCOMPARE(spans.at(0).firstRun.date(), QDate(2025, 11, 3));
    QCOMPARE(spans.at(1).position, 19);
    QCOMPARE(store.counts(19).value(0).allChannels, 0);
    const QList<RunCounts> points = store.counts(13);
    QCOMPARE(points.size(), 1);
    QCOMPARE(points.at(0).allChannels, 2);
    QCOMPARE(points.at(0).freeToAir, 2);
    QVERIFY(points.at(0).languages.isEmpty());

    // The first scan after it shows what changed since the base, whatever its language choice.
    RunRecord next = run(0, u"A@T1 C@T3"_s);
    QVERIFY(store.record(next));
    QCOMPARE(outline(store.events(13)), (QStringList{u"0 + C@T3"_s, u"0 - B@T2@rus"_s}));
    QCOMPARE(store.chartAt(13, QDate(2025, 11, 3)).size(), 2);

    HistoryStore again;
    QVERIFY(again.open(files));
    QVERIFY(!again.isNew());
}

QTEST_GUILESS_MAIN(HistoryStoreTest)

#include "HistoryStoreTest.moc"
