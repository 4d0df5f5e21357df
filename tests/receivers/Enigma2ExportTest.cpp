/*
 * Checks the Enigma2 export, which turns table rows and an orbital position into two files: the
 * lamedb with transponders and services, and a bouquet that refers to those services. The files
 * are compared byte for byte with golden ones, then read back to see that each bouquet line leads
 * to a listed service. The namespace number that ties the two files together and the reading of a
 * position from a satellite's name have tables of their own. An OrbitalPosition holds tenths of a
 * degree and whether they count to the East.
 */
#include "FormatReaders.h"
#include "ReceiverRows.h"
#include "receivers/Enigma2Export.h"
#include "receivers/FilesWrite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace veltro;
using namespace veltro::test;

// Lets the type travel through the test tables, which hold their values as QVariant. The macro has
// to stand at global scope, hence the full name.
Q_DECLARE_METATYPE(veltro::OrbitalPosition)

class Enigma2ExportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void goldenFiles_data()
    {
        QTest::addColumn<OrbitalPosition>("position");
        QTest::addColumn<QString>("lamedb");
        QTest::addColumn<QString>("bouquet");
        QTest::newRow("13.0E") << OrbitalPosition{130, true} << u"enigma2-13.0e.lamedb"_s
                               << u"userbouquet.veltro_130e.tv"_s;
        QTest::newRow("4.0W") << OrbitalPosition{40, false} << u"enigma2-4.0w.lamedb"_s
                              << u"userbouquet.veltro_40w.tv"_s;
    }

    void goldenFiles()
    {
        QFETCH(OrbitalPosition, position);
        QFETCH(QString, lamedb);
        QFETCH(QString, bouquet);
        const ReceiverExport result = enigma2Export(goldenRows(), position);
        QCOMPARE(result.files.size(), 2);
        QCOMPARE(result.files.at(0).name, u"lamedb"_s);
        QCOMPARE(result.files.at(0).content, goldenFile(lamedb));
        QCOMPARE(result.files.at(1).name, bouquet);
        QCOMPARE(result.files.at(1).content, goldenFile(bouquet));
        QCOMPARE(result.bouquetsLine,
                 u"#SERVICE 1:7:1:0:0:0:0:0:0:0:FROM BOUQUET \""_s + bouquet + u"\" ORDER BY bouquet"_s);
        // The channel without a SID and the one read from a base are not written, and said so.
        QCOMPARE(result.written, 4);
        QCOMPARE(result.leftOut[std::size_t(LeftOutReason::NoServiceIds)], 1);
        QCOMPARE(result.leftOut[std::size_t(LeftOutReason::NoTuning)], 1);
        QCOMPARE(result.leftOutCount(), 2);
    }

    // Every line reads back as the format says; the bouquet names services of the lamedb, in
    // table order, and each keeps its name.
    void readsBack()
    {
        QList<ChannelRow> rows = goldenRows();
        ChannelTuning other = tuningA();
        other.sid = 77;
        rows.append(tunedRow(u"第一台 \"A;B\", C"_s, &other)); // another script and the separators
        // The repeat adds a line to the bouquet but no service to the lamedb: of eight rows two
        // are left out, which gives six bouquet lines and five services.
        rows.append(rows.at(0));                             // the same service twice
        const ReceiverExport result = enigma2Export(rows, OrbitalPosition{192, true});
        QString error;
        const std::optional<Lamedb> db = readLamedb(result.files.at(0).content, &error);
        QVERIFY2(db, qPrintable(error));
        QCOMPARE(db->transponders.size(), 3);
        QCOMPARE(db->services.size(), 5);
        QStringList names;
        for (const LamedbService& s : db->services)
            names.append(s.name);
        QCOMPARE(names, (QStringList{u"Первый канал HD"_s, u"News, \"Live\"; 24"_s, u"Радио Ретро"_s, u"Mystery TV"_s,
                                     u"第一台 \"A;B\", C"_s}));
        QCOMPARE(db->services.at(0).type, 25);
        QCOMPARE(db->services.at(2).type, 2); // radio kept, as a radio service
        QCOMPARE(db->services.at(1).provider, u"Canal  Plus"_s);

        const QStringList bouquet = QString::fromUtf8(result.files.at(1).content).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(bouquet.size(), 1 + 6);
        QCOMPARE(bouquet.at(0), u"#NAME Veltro 19.2E"_s);
        QStringList keys;
        // A service key has six parts; the first four, sid:namespace:tsid:onid, are what a bouquet
        // line can be matched by.
        for (const LamedbService& s : db->services)
            keys.append(s.key.section(u':', 0, 3));
        for (const QString& line : bouquet.mid(1)) {
            // Ten colons make eleven pieces. Counted from 0, the sid is piece 3, the tsid 4, the
            // onid 5 and the namespace 6.
            const QStringList ref = line.mid(u"#SERVICE "_s.size()).split(u':');
            QCOMPARE(ref.size(), 11);
            // The lamedb order puts the namespace second, so the pieces are taken as 3, 6, 4, 5.
            // They are also lowered and padded to the fixed widths of the lamedb: D49, which is
            // sid 3401, becomes 0d49, and C00000 becomes 00c00000.
            const QString key = u"%1:%2:%3:%4"_s.arg(ref.at(3).toLower().rightJustified(4, u'0'),
                                                     ref.at(6).toLower().rightJustified(8, u'0'),
                                                     ref.at(4).toLower().rightJustified(4, u'0'),
                                                     ref.at(5).toLower().rightJustified(4, u'0'));
            QVERIFY2(keys.contains(key), qPrintable(line));
        }
        // The last row was a copy of the first, so the last line must equal the first service
        // line, which comes right after #NAME.
        QCOMPARE(bouquet.last(), bouquet.at(1));
    }

    void namespaces_data()
    {
        QTest::addColumn<OrbitalPosition>("position");
        QTest::addColumn<int>("onid");
        QTest::addColumn<int>("frequencyKhz");
        QTest::addColumn<int>("polarisation");
        QTest::addColumn<uint>("expected");
        // The polarisation goes through the table as an int and is cast back in namespaces().
        const int h = int(Polarisation::Horizontal);
        const int v = int(Polarisation::Vertical);
        // The upper 16 bits hold the position in tenths: 130 is 0x82, which gives 0x00820000.
        QTest::newRow("13.0E") << OrbitalPosition{130, true} << 0x13E << 11766000 << h << 0x00820000u;
        QTest::newRow("19.2E") << OrbitalPosition{192, true} << 1 << 11494000 << h << 0x00C00000u;
        // West is counted on round the circle from 3600: 3600 - 40 = 3560, which is 0xDE8.
        QTest::newRow("4.0W") << OrbitalPosition{40, false} << 100 << 10723000 << v << 0x0DE80000u;
        QTest::newRow("0.8W") << OrbitalPosition{8, false} << 70 << 11862000 << h << 0x0E080000u;
        QTest::newRow("30.0W") << OrbitalPosition{300, false} << 2 << 11000000 << h << 0x0CE40000u;
        // Taking 0 from 3600 here would give 3600, not a position of its own but the same place as
        // 0, so 0 is expected.
        QTest::newRow("0.0 is no West") << OrbitalPosition{0, false} << 2 << 11000000 << h << 0x00000000u;
        // An ONID of 0 does not tell networks apart, so the frequency in MHz goes into the lower
        // bits: 11766000 kHz gives 11766.
        QTest::newRow("ONID 0 adds the frequency")
            << OrbitalPosition{130, true} << 0 << 11766000 << h << (0x00820000u | 11766u);
        // Vertical polarisation adds the bit 0x8000 to the frequency; the 4.0W row is vertical
        // too, but with its ONID of 100 the lower half stays 0.
        QTest::newRow("ONID 0x1111, vertical")
            << OrbitalPosition{130, true} << 0x1111 << 11766000 << v << (0x00820000u | 0x8000u | 11766u);
        // 705 is 0x2C1, and 12507 is 0x30DB, which with 0x8000 makes 0xB0DB.
        QTest::newRow("ONID 0xFF00 and above") << OrbitalPosition{705, true} << 0xFFFF << 12507000 << v
                                               << 0x02C1B0DBu;
    }

    void namespaces()
    {
        QFETCH(OrbitalPosition, position);
        QFETCH(int, onid);
        QFETCH(int, frequencyKhz);
        QFETCH(int, polarisation);
        QFETCH(uint, expected);
        QCOMPARE(enigma2Namespace(position, onid, frequencyKhz, Polarisation(polarisation)), expected);
    }

    void positionsFromNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("tenths");
        QTest::addColumn<bool>("east");
        QTest::newRow("degree sign, West") << u"Amos 4.0°W"_s << 40 << false;
        // The digits of "9A" come before the position and must not be taken for it; the same goes
        // for the numbers inside the names below.
        QTest::newRow("no degree sign") << u"Eurobird 9A 9.0E"_s << 90 << true;
        QTest::newRow("whole degrees") << u"Eutelsat W4W7 36°E"_s << 360 << true;
        QTest::newRow("below one degree") << u"Thor 6 0.8°W"_s << 8 << false;
        QTest::newRow("tenths") << u"Intelsat 15 85.2°E"_s << 852 << true;
        // Tenths of -1 stand for "no position expected"; the East flag of this row is not looked
        // at.
        QTest::newRow("no position") << u"Satellite"_s << -1 << true;
    }

    void positionsFromNames()
    {
        QFETCH(QString, name);
        QFETCH(int, tenths);
        QFETCH(bool, east);
        const std::optional<OrbitalPosition> position = positionFromName(name);
        // The return keeps the empty optional from being dereferenced below.
        if (tenths < 0) {
            QVERIFY(!position);
            return;
        }
        QVERIFY(position);
        QCOMPARE(*position, (OrbitalPosition{tenths, east}));
    }

    // Rows with no tuning give no services, yet the lamedb must still be whole: readLamedb accepts
    // it only with its header, both sections and its ending in place.
    void baseTable_writesNothingAndSaysWhy()
    {
        const QList<ChannelRow> rows{tunedRow(u"A"_s, nullptr), tunedRow(u"B"_s, nullptr)};
        const ReceiverExport result = enigma2Export(rows, OrbitalPosition{130, true});
        QCOMPARE(result.written, 0);
        QCOMPARE(result.leftOut[std::size_t(LeftOutReason::NoTuning)], 2);
        QString error;
        const std::optional<Lamedb> db = readLamedb(result.files.at(0).content, &error);
        QVERIFY2(db, qPrintable(error));
        QVERIFY(db->services.isEmpty());
    }
};

QTEST_GUILESS_MAIN(Enigma2ExportTest)
#include "Enigma2ExportTest.moc"
