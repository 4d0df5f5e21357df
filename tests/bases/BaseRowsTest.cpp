/*
 * Checks the way between the channel table and the stored records in both directions.
 * appendRecords turns records into table rows, recordsFromTable and saveTable turn rows back into
 * records and a file, and oldRows makes the rows that a comparison takes as its base. Rows are
 * compared as text joined with "|": the mark first, then the cells in order.
 */
#include "bases/BaseRows.h"
#include "bases/BaseFile.h"
#include "fakes/TableRows.h"
#include "table/ChannelTableModel.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace veltro;

namespace {

// The default coding is the exact text that counts as free to air, so a record built without a
// third argument gets the FreeToAir picture.
ChannelRec record(const QString& transponder, const QString& name, const QString& coding = u"идет открыто"_s)
{
    ChannelRec rec;
    rec.setText(RecField::Transp, transponder);
    rec.setText(RecField::ChName, name);
    rec.setText(RecField::Audio, u"rus"_s);
    rec.setText(RecField::Video, u"MPEG-2"_s);
    rec.setText(RecField::Coding, coding);
    rec.setText(RecField::SaveDate, u"05.01.2026"_s);
    return rec;
}

ChannelRow row(const QString& mark, const QStringList& cells)
{
    ChannelRow r;
    r.mark = mark;
    r.cells = cells;
    return r;
}

} // namespace

class BaseRowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saveDate_isDayMonthYearWithLeadingZeros()
    {
        QCOMPARE(saveDateText(QDate(2026, 1, 5)), u"05.01.2026"_s);
        QCOMPARE(saveDateText(QDate(2026, 12, 31)), u"31.12.2026"_s);
    }

    void append_buildsRowsAsAScanDoes_inFileOrderInOneBatch()
    {
        ChannelTableModel table;
        // Added before the spy is set up, so only signals from appendRecords are counted. It also
        // moves the numbering: the first loaded record gets number 2, not 1.
        table.appendRow(row({}, {u"1"_s, u"kept"_s}));
        QSignalSpy inserted(&table, &QAbstractItemModel::rowsInserted);
        const QList<ChannelRec> records = {record(u"12226:L:NTV"_s, u"Первый"_s), record(u"11727:H"_s, u"B"_s),
                                           record(u"12226:L:NTV"_s, u"C"_s, u"Irdeto"_s)};
        appendRecords(table, records, {});

        QCOMPARE(inserted.size(), 1);
        QCOMPARE(test::markedRows(table), (QStringList{
                                              u"|1|kept"_s,
                                              u"|2|12226:L:NTV|Первый|rus|MPEG-2|идет открыто"_s,
                                              u"|3|11727:H|B|rus|MPEG-2|идет открыто"_s,
                                              u"|4|12226:L:NTV|C|rus|MPEG-2|Irdeto"_s,
                                          }));
        // Row 0 is the one that was there before, so row 1 is the first record and row 3 the one
        // coded Irdeto.
        QCOMPARE(table.row(1).picture(NameCell), CellPicture::Television);
        QCOMPARE(table.row(1).picture(CodingCell), CellPicture::FreeToAir);
        QCOMPARE(table.row(3).picture(CodingCell), CellPicture::Encrypted);
        for (int k : {NumberCell, TransponderCell, AudioCell, VideoCell})
            QCOMPARE(table.row(1).picture(k), CellPicture::None);
    }

    void append_numbersOnlyTheRecordsThatPass()
    {
        ChannelTableModel table;
        const QList<ChannelRec> records = {record(u"a:NTV"_s, u"1"_s), record(u"a:Tri"_s, u"2"_s),
                                           record(u"a:NTV"_s, u"3"_s)};
        // This filter lets a:NTV through and stops a:Tri. The third record then gets number 2, so
        // the numbers count the rows added, not the positions in the list.
        appendRecords(table, records, ProviderFilter{true, true, false});
        QCOMPARE(test::markedRows(table),
                 (QStringList{u"|1|a:NTV|1|rus|MPEG-2|идет открыто"_s, u"|2|a:NTV|3|rus|MPEG-2|идет открыто"_s}));
    }

    void freeToAirPicture_needsTheExactText_data()
    {
        QTest::addColumn<QString>("coding");
        QTest::addColumn<bool>("freeToAir");
        QTest::newRow("exact") << u"идет открыто"_s << true;
        // The misses differ from the right text by one trait each: a trailing blank would pass a
        // trimming or prefix test, a capital letter a case-blind one. An empty coding gets the
        // Encrypted picture too.
        QTest::newRow("one more character") << u"идет открыто "_s << false;
        QTest::newRow("capital letter") << u"Идет открыто"_s << false;
        QTest::newRow("shorter") << u"идет откры"_s << false;
        QTest::newRow("empty") << QString() << false;
    }

    void freeToAirPicture_needsTheExactText()
    {
        QFETCH(QString, coding);
        QFETCH(bool, freeToAir);
        const ChannelRec rec = record(u"t"_s, u"n"_s, coding);
        QCOMPARE(isFreeToAir(rec), freeToAir);
        QCOMPARE(loadedRow(rec, 1).picture(CodingCell), freeToAir ? CellPicture::FreeToAir : CellPicture::Encrypted);
    }

    void records_skipGoneRowsAndDropMarksAndRemarks()
    {
        ChannelTableModel table;
        table.appendRow(row({}, {u"1"_s, u"T1"_s, u"N1"_s, u"rus"_s, u"MPEG-2"_s, u"идет открыто"_s}));
        table.appendRow(row(u"+"_s, {u"2"_s, u"T2"_s, u"N2"_s, u"ukr"_s, u"H.264"_s, u"Irdeto"_s, u"Появился"_s}));
        table.appendRow(row(u"-"_s, {u"3"_s, u"T3"_s, u"N3"_s, u"bel"_s, u"HEVC"_s, u"Conax"_s, u"Ушел"_s}));
        // Three texts are longer than their fields and the coding cell is absent. The transponder
        // is cut to 150 characters, the name to 100 and the video to 10, which leaves a blank at
        // its end; the absent cell is stored as an empty text.
        table.appendRow(row({}, {u"4"_s, QString(160, u'T'), QString(120, u'Н'), u"rus"_s, u"MPEG-4 HD 1"_s}));

        // Four rows give three records, as the one marked "-" is left out. The date handed in goes
        // into each record.
        const QList<ChannelRec> records = recordsFromTable(table, QDate(2026, 3, 9));
        QCOMPARE(records.size(), 3);
        QStringList texts;
        for (const ChannelRec& rec : records) {
            QStringList fields;
            for (int f = 0; f < RecFieldCount; ++f)
                fields.append(rec.text(RecField(f)));
            texts.append(fields.join(u'|'));
        }
        QCOMPARE(texts, (QStringList{
                            u"T1|N1|rus|MPEG-2|идет открыто|09.03.2026"_s,
                            u"T2|N2|ukr|H.264|Irdeto|09.03.2026"_s,
                            QString(150, u'T') + u'|' + QString(100, u'Н') + u"|rus|MPEG-4 HD ||09.03.2026"_s,
                        }));
    }

    void saveTable_writesTheRecordsOfTheTable()
    {
        ChannelTableModel table;
        table.appendRow(row({}, {u"1"_s, u"T1"_s, u"Длинное имя"_s, u"rus"_s, u"MPEG-2"_s, u"идет открыто"_s}));
        table.appendRow(row(u"-"_s, {u"2"_s, u"T2"_s, u"Gone"_s}));
        table.appendRow(row(u"+"_s, {u"3"_s, u"T3"_s, u"N"_s, u"ukr"_s, u"H.264"_s, u"Irdeto"_s, u"Появился"_s}));
        QTemporaryDir dir;
        const QString path = basePath(dir.path() + u'/', u"Amos 4.0°W"_s);
        saveTable(path, table, QDate(2026, 3, 9));

        // The expected file is the raw bytes of the records one after another, with nothing
        // before, between or after them. What the records hold is covered by the test above, so
        // recordsFromTable can serve as the reference here.
        QByteArray expected;
        for (const ChannelRec& rec : recordsFromTable(table, QDate(2026, 3, 9)))
            expected.append(rec.bytes.data(), ChannelRec::Size);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), expected);
        QCOMPARE(expected.size(), 2 * ChannelRec::Size);
    }

    void oldRows_holdEveryRecordNumberedInFileOrder()
    {
        const QList<ChannelRow> rows = oldRows({record(u"T1"_s, u"N1"_s), record(u"T2"_s, u"N2"_s, u"x"_s)});
        QCOMPARE(rows.size(), 2);
        // The number 2 comes from the place in the list. Unlike rows made by appendRecords, these
        // have no picture even in the name cell.
        QCOMPARE(rows.at(1).cells, (QStringList{u"2"_s, u"T2"_s, u"N2"_s, u"rus"_s, u"MPEG-2"_s, u"x"_s}));
        QVERIFY(rows.at(1).mark.isEmpty());
        QCOMPARE(rows.at(0).picture(NameCell), CellPicture::None);
    }

    void baseDate_isTheLastRecordsDateOrTheFilesDay()
    {
        ChannelRec last = record(u"T"_s, u"N"_s);
        last.setText(RecField::SaveDate, u"07.07.2025"_s);
        // The first record is dated 05.01.2026 and the last 07.07.2025: the last one decides
        // although its date is earlier. With no records the day handed in is used, in the same
        // day, month, year form.
        QCOMPARE(baseDate({record(u"T"_s, u"N"_s), last}, QDate(2026, 1, 1)), u"07.07.2025"_s);
        QCOMPARE(baseDate({}, QDate(2026, 2, 3)), u"03.02.2026"_s);
    }
};

QTEST_GUILESS_MAIN(BaseRowsTest)
#include "BaseRowsTest.moc"
