/*
 * Checks exportSatellites(), which puts several satellites into one export. twoSatellites()
 * supplies the same input to each test, and the expected result is built from the exporters that
 * handle a single satellite, so only the joining is judged here. Line-based formats must come out
 * as one list after the other, Enigma2 as one merged lamedb with a bouquet per satellite, and JSON
 * as an array.
 */
#include "receivers/SatelliteLists.h"
#include "FormatReaders.h"
#include "ReceiverRows.h"
#include "receivers/Dvbv5Export.h"
#include "receivers/Enigma2Export.h"
#include "receivers/JsonExport.h"
#include "receivers/SatIpExport.h"
#include "receivers/VdrExport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace veltro;

namespace {

// Positions are in tenths of a degree, with true for east: 130 is 13.0E, and 40 with false is
// 4.0W.
constexpr OrbitalPosition East{130, true};
constexpr OrbitalPosition West{40, false};

// The golden rows at 13.0E on source 1, and at 4.0W on source 3 a channel whose network and
// transport stream ids are the same as the first one's, as two satellites' can be.
QList<SatelliteChannels> twoSatellites()
{
    const ChannelTuning a = test::tuningA();
    // Each entry holds the position, the rows and the source number. Sources 1 and 3 leave a hole
    // on purpose, so numbering by place in the list would give 2 and fail the m3u case.
    return {{East, test::goldenRows(), 1}, {West, {test::tunedRow(u"West TV"_s, &a)}, 3}};
}

} // namespace

class SatelliteListsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lines_followEachOtherWithEachSatellitesPosition_data();
    void lines_followEachOtherWithEachSatellitesPosition();
    void enigma2_oneLamedbTellsTheSatellitesApart();
    void json_oneObjectPerSatellite();
};

void SatelliteListsTest::lines_followEachOtherWithEachSatellitesPosition_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("expected");

    const QList<SatelliteChannels> s = twoSatellites();
    QTest::newRow("vdr") << int(ReceiverFormat::Vdr)
                         << vdrExport(s[0].rows, East).files[0].content + vdrExport(s[1].rows, West).files[0].content;
    // This exporter takes no position, so its expected text is the two lists joined.
    QTest::newRow("dvbv5") << int(ReceiverFormat::Dvbv5)
                           << dvbv5Export(s[0].rows).files[0].content + dvbv5Export(s[1].rows).files[0].content;
    // One header; each satellite's addresses with its own source.
    QTest::newRow("m3u") << int(ReceiverFormat::SatIp)
                         << satIpExport(s[0].rows, {u"box:554"_s, 1}).files[0].content +
                                satIpExport(s[1].rows, {u"box:554"_s, 3}).files[0].content.mid(8);
}

void SatelliteListsTest::lines_followEachOtherWithEachSatellitesPosition()
{
    QFETCH(int, format);
    QFETCH(QByteArray, expected);

    const ReceiverExport list = exportSatellites(ReceiverFormat(format), twoSatellites(), u"box:554"_s);

    QCOMPARE(list.files.size(), 1);
    QCOMPARE(list.files[0].content, expected);
    // The first satellite alone gives the base counts. The second adds one written channel and
    // leaves none out, so leftOut must stay equal.
    const ReceiverExport east = exportSatellites(ReceiverFormat(format), twoSatellites().mid(0, 1), u"box:554"_s);
    QCOMPARE(list.written, east.written + 1);
    QCOMPARE(list.leftOut, east.leftOut);
}

void SatelliteListsTest::enigma2_oneLamedbTellsTheSatellitesApart()
{
    const ReceiverExport list = exportSatellites(ReceiverFormat::Enigma2, twoSatellites());
    const ReceiverExport east = enigma2Export(test::goldenRows(), East);

    // The lamedb comes first, then one bouquet per satellite in the order of the input.
    QCOMPARE(list.files.size(), 3);
    QCOMPARE(list.files[1].name, u"userbouquet.veltro_130e.tv"_s);
    QCOMPARE(list.files[1].content, east.files[1].content);
    QCOMPARE(list.files[2].name, u"userbouquet.veltro_40w.tv"_s);
    // An export with no rows still gives the bouquet line of its satellite, which is enough to
    // build the expected second line.
    QCOMPARE(list.bouquetsLine, east.bouquetsLine + u'\n' + enigma2Export({}, West).bouquetsLine);
    QCOMPARE(list.written, east.written + 1);
    QCOMPARE(list.leftOut, east.leftOut);

    QString error;
    // The merged lamedb is read back instead of compared as bytes, since it is not the two single
    // files put end to end.
    const std::optional<test::Lamedb> both = test::readLamedb(list.files[0].content, &error);
    QVERIFY2(both, qPrintable(error));
    const std::optional<test::Lamedb> eastOnly = test::readLamedb(east.files[0].content, &error);
    QVERIFY2(eastOnly, qPrintable(error));
    // The same ids at 4.0W are a transponder and a service of their own, under 4.0W's namespace.
    QCOMPARE(both->transponders.size(), eastOnly->transponders.size() + 1);
    QCOMPARE(both->services.size(), eastOnly->services.size() + 1);
    // Built from the network id, frequency and polarisation of tuningA(). The number comes out in
    // lower-case hex, as the lamedb key has it; the bouquet writes it in upper case, hence
    // toUpper() below.
    const QString westNamespace = QString::number(enigma2Namespace(West, 112, 11766000, Polarisation::Horizontal), 16);
    QVERIFY2(both->services.constLast().key.contains(westNamespace), qPrintable(both->services.constLast().key));
    QCOMPARE(both->services.constLast().name, u"West TV"_s);
    QVERIFY(list.files[2].content.contains(westNamespace.toLatin1().toUpper()));
}

void SatelliteListsTest::json_oneObjectPerSatellite()
{
    const QList<SatelliteChannels> s = twoSatellites();
    // A single satellite is not wrapped in an array: the output equals that of jsonExport(), a
    // plain object.
    const QByteArray one = exportSatellites(ReceiverFormat::Json, s.mid(0, 1)).files[0].content;
    QCOMPARE(one, jsonExport(s[0].rows, East).files[0].content);

    QJsonParseError error;
    const QJsonDocument both =
        QJsonDocument::fromJson(exportSatellites(ReceiverFormat::Json, s).files[0].content, &error);
    // Text that does not parse gives a null document, so this check also catches a parse error and
    // prints it.
    QVERIFY2(both.isArray(), qPrintable(error.errorString()));
    QCOMPARE(both.array().size(), 2);
    QCOMPARE(both.array().at(0).toObject(), QJsonDocument::fromJson(one).object());
    QCOMPARE(both.array().at(1).toObject().value(u"position"_s).toString(), u"4.0W"_s);
}

QTEST_GUILESS_MAIN(SatelliteListsTest)
#include "SatelliteListsTest.moc"
