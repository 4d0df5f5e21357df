/*
 * Checks the receiver fields, such as frequency, PIDs and encryption systems, that the parser
 * attaches to a table row beside its visible cells. One test parses a short page for each of three
 * page layouts and compares every field of its single channel with an Expected record. The other
 * parses whole sample pages and counts how many channels have complete tuning. Both go through
 * parse(), which fills m_table, and read the result with tuningOf().
 */
#include "fakes/FakeLanguageChoice.h"
#include "scan/ChartParser.h"
#include "table/ChannelTableModel.h"
#include "table/ChannelTuning.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace veltro;

namespace {

QByteArray samplePage(const QString& path)
{
    QFile file(QStringLiteral(VELTRO_SAMPLE_PAGES "/") + path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing sample page %s", qPrintable(path));
    return file.readAll();
}

// A row's tuning may be absent. Such a row gives a default ChannelTuning, so the checks fail on
// its values instead of dereferencing nothing. It is static because a reference to it is returned.
const ChannelTuning& tuningOf(const ChannelTableModel& table, int row)
{
    static const ChannelTuning none;
    const auto& tuning = table.row(row).tuning;
    return tuning ? *tuning : none;
}

// A channel of each layout as the sites write them, and what a receiver needs of it.
struct Expected
{
    // Whole kilohertz keep a fractional frequency exact: 11766.75 MHz is 11766750.
    int frequencyKhz;
    Polarisation polarisation;
    int symbolRate;
    Fec fec;
    DeliverySystem system;
    Modulation modulation;
    int onid;
    int tsid;
    int sid;
    // ChannelTuning::NoValue where the page gives no PMT PID.
    int pmt;
    int vpid;
    VideoKind video;
    // Tracks in page order. A language that has no PID of its own is still listed, with NoValue as
    // its PID.
    QList<AudioTrack> audio;
    QStringList caSystems;
    ServiceKind kind;
};

} // namespace

// Makes Expected known to the meta-type system through which addColumn() and QFETCH pass values.
// The macro specialises a Qt template, so it has to stand outside the namespaces.
Q_DECLARE_METATYPE(Expected)

class ChartTuningTest : public QObject
{
    Q_OBJECT

private:
    void parse(const QByteArray& page, QByteArrayView charset = {})
    {
        ChartParser parser(m_table, m_languages);
        ParseChartPage(parser, page, charset);
    }

    ChannelTableModel m_table;
    test::FakeLanguageChoice m_languages;

private Q_SLOTS:
    void init()
    {
        m_table.clear();
        m_languages = {};
        // All three language boxes are ticked because the pages differ in the languages they
        // carry: the second layout's channel, for one, has Ukrainian and English audio but no
        // Russian.
        m_languages.rus = true;
        m_languages.ukr = true;
        m_languages.bel = true;
    }

    void eachLayout_givesTheReceiverFields_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<Expected>("expected");

        // The twelve-cell row has one audio PID, 1220, for two languages. It goes to the first,
        // "rus", and "eng" gets NoValue.
        QTest::newRow("rows of five and twelve cells")
            << QByteArray("<html><body><table>"
                          "<tr><td>13.0E</td><td>Tp 11766.75<br>V<br>tp 4<br>DVB-S2<br>8PSK<br>SR 27500<br>FEC 3/4<br>"
                          "Europe<br>NTV+<br>NID 318<br>TID 5400</td><td></td><td></td><td></td></tr>"
                          "<tr><td></td><td>1201</td><td>Первый</td><td>TV</td><td>Irdeto 2<br>Conax</td><td>RU</td>"
                          "<td>3</td><td>1210</td><td>H.264</td><td>rus<br>eng</td><td>1220</td><td>01.01.2026</td></tr>"
                          "</table></body></html>")
            << Expected{11766750, Polarisation::Vertical, 27500, Fec::F3_4, DeliverySystem::DvbS2,
                        Modulation::Psk8, 318, 5400, 1201, ChannelTuning::NoValue, 1210, VideoKind::H264,
                        {{1220, u"rus"_s}, {ChannelTuning::NoValue, u"eng"_s}},
                        {u"Irdeto 2"_s, u"Conax"_s}, ServiceKind::Television};

        // A header without a PMT column still places the others.
        QTest::newRow("a table per transponder, no PMT column")
            << QByteArray("<html><body>"
                          "<table><tr><td>Pos</td><td>Satellite</td><td>Frequency</td><td>Pol</td><td>Txp</td>"
                          "<td>Beam</td><td>Standard</td><td>Modulation</td><td>SR/FEC</td><td>Network</td>"
                          "<td>NID</td><td>TID</td><td></td></tr></table>"
                          "<table><tr><td>4.8E</td><td>Sat</td><td>12073.00</td><td>H</td><td>5</td><td>Europe</td>"
                          "<td>DVB-S</td><td>QPSK</td><td>27500 5/6</td><td>x</td><td>85</td><td>20</td><td></td></tr></table>"
                          "<table><tr><td></td><td></td><td>Name</td><td>Country</td><td>Genre</td><td>Packages</td>"
                          "<td>Encryption</td><td>SID</td><td>VPID</td><td>Audio</td><td>PCR</td><td>TXT</td>"
                          "<td>Updated</td></tr>"
                          "<tr><td class=\"v px3\"></td><td></td><td>Один</td><td>UA</td><td>News</td><td>Bonus</td>"
                          "<td>Clear</td><td>3401</td><td class=\"pid mpeg2\">101</td><td>102 ukr<br>103 eng</td>"
                          "<td>104</td><td>105</td><td>2026-01-01</td></tr></table>"
                          "</body></html>")
            << Expected{12073000, Polarisation::Horizontal, 27500, Fec::F5_6, DeliverySystem::DvbS,
                        Modulation::Qpsk, 85, 20, 3401, ChannelTuning::NoValue, 101, VideoKind::Mpeg2,
                        {{102, u"ukr"_s}, {103, u"eng"_s}}, {}, ServiceKind::Television};

        // The transponder's own line above its channels gives the system, the rate and the ids;
        // the SID and video PID stand in one cell across two columns.
        QTest::newRow("a transponder cell spanning its channels")
            << QByteArray("<html><body><table>"
                          "<tr><td colspan=10>Sat 4.0W</td></tr>"
                          "<tr><td rowspan=2></td><td rowspan=2><b>11140&nbsp;V</b><br>tp 2<br>Wide</td><td></td>"
                          "<td><b><i><a href=\"/packages/x.html\">Package</a></i></b></td><td></td>"
                          "<td>DVB-S2</td><td colspan=2>30000-2/3<br>16APSK<br></td><td>70-1300<br>7.9</td>"
                          "<td>Src<br>260101</td></tr>"
                          "<tr><td></td><td><b><a href=\"/tv/1.html\">Kino</a></b></td><td></td>"
                          "<td>MPEG-4/HD<br>BISS</td><td colspan=2>&nbsp;&nbsp;77 - &nbsp;1777</td>"
                          "<td>&nbsp;1778&nbsp;Rus<br>&nbsp;1779&nbsp;Eng<br></td><td>Src<br>260101</td></tr>"
                          "</table></body></html>")
            << Expected{11140000, Polarisation::Vertical, 30000, Fec::F2_3, DeliverySystem::DvbS2,
                        Modulation::Apsk16, 70, 1300, 77, ChannelTuning::NoValue, 1777, VideoKind::H264,
                        {{1778, u"Rus"_s}, {1779, u"Eng"_s}}, {u"BISS"_s}, ServiceKind::Unknown};
    }

    void eachLayout_givesTheReceiverFields()
    {
        QFETCH(QByteArray, page);
        QFETCH(Expected, expected);
        parse(page, "iso-8859-1");
        // Just one row: headers, the transponder rows and the transponder's own line above its
        // channels must not turn into channels.
        QCOMPARE(m_table.count(), 1);
        const ChannelTuning& t = tuningOf(m_table, 0);
        // The number is taken from different surroundings: "Tp 11766.75" on a line of its own,
        // "12073.00" alone in a cell, and "11140" in front of the polarisation.
        QCOMPARE(t.frequencyKhz, expected.frequencyKhz);
        QCOMPARE(t.polarisation, expected.polarisation);
        QCOMPARE(t.symbolRate, expected.symbolRate);
        // The rate and the FEC may share a cell, with a space in "27500 5/6" or a hyphen in
        // "30000-2/3".
        QCOMPARE(t.fec, expected.fec);
        QCOMPARE(t.system, expected.system);
        QCOMPARE(t.modulation, expected.modulation);
        // NID becomes onid and TID becomes tsid. In the spanning layout both come from "70-1300",
        // which gives 70 and 1300.
        QCOMPARE(t.onid, expected.onid);
        QCOMPARE(t.tsid, expected.tsid);
        // In the spanning layout "77 - 1777", padded with no-break spaces, gives SID 77 and video
        // PID 1777.
        QCOMPARE(t.sid, expected.sid);
        QCOMPARE(t.pmtPid, expected.pmt);
        QCOMPARE(t.videoPid, expected.vpid);
        // The kind comes from the text "H.264", from the class "mpeg2" on the PID cell, or from
        // "MPEG-4/HD", which counts as H264.
        QCOMPARE(t.videoKind, expected.video);
        QCOMPARE(t.audio, expected.audio);
        // One entry for each line that names a system. "Clear" gives an empty list, and
        // "MPEG-4/HD" above "BISS" is not taken for a system.
        QCOMPARE(t.caSystems, expected.caSystems);
        QCOMPARE(t.kind, expected.kind);
    }

    void samplePages_carryTheFieldsOfEveryFormat_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("allTransponders"); // every transponder gives its rate and ids
        QTest::addColumn<bool>("pmt");
        // Three positions in three formats make nine pages. The two flags tell the formats apart:
        // only the table-per-transponder pages are expected to have PMT PIDs, and only the
        // transponder-spans pages may leave some channels incomplete.
        for (const QString& position : {u"356"_s, u"13"_s, u"36"_s}) {
            QTest::addRow("rows-by-size %s", qPrintable(position)) << u"charts/%1.html"_s.arg(position) << true << false;
            QTest::addRow("table-per-transponder %s", qPrintable(position))
                << u"table-per-transponder/charts/%1.html"_s.arg(position) << true << true;
            QTest::addRow("transponder-spans %s", qPrintable(position))
                << u"transponder-spans/charts/%1.html"_s.arg(position) << false << false;
        }
    }

    // Every format can be tried offline on the sample site: its channels carry SIDs, network and
    // stream ids and PIDs, on DVB-S and DVB-S2 transponders, at East and West positions.
    void samplePages_carryTheFieldsOfEveryFormat()
    {
        QFETCH(QString, path);
        QFETCH(bool, allTransponders);
        QFETCH(bool, pmt);
        parse(samplePage(path));
        // Without this, a page that gives no channels would pass the loop below unchecked.
        QVERIFY(m_table.count() > 3);
        int complete = 0;
        int withPmt = 0;
        QSet<DeliverySystem> systems;
        for (int row = 0; row < m_table.count(); ++row) {
            const ChannelTuning& t = tuningOf(m_table, row);
            // The least that every channel must have in any format. On failure the message shows
            // the cells of the row at fault.
            QVERIFY2(t.frequencyKhz > 0 && t.polarisation != Polarisation::Unknown && t.sid > 0 && !t.audio.isEmpty(),
                     qPrintable(m_table.row(row).cells.join(u'|')));
            // Complete means that the transponder's details and both ids are known too. Only such
            // channels add to the set of systems checked at the end.
            if (t.hasTransponder() && t.system != DeliverySystem::Unknown && t.fec != Fec::Unknown && t.onid > 0 &&
                t.tsid > 0) {
                ++complete;
                systems.insert(t.system);
                // DVB-S knows no 8PSK.
                QVERIFY(t.system == DeliverySystem::DvbS2 || t.modulation == Modulation::Qpsk);
            }
            withPmt += t.pmtPid > 0 ? 1 : 0;
        }
        // Where transponders may lack details, more than half of the channels must still be
        // complete: 5 of 8 pass, while 4 of 8 do not, since 8 > 8 is false.
        if (allTransponders)
            QCOMPARE(complete, m_table.count());
        else
            QVERIFY2(complete * 2 > m_table.count(), qPrintable(u"%1 of %2"_s.arg(complete).arg(m_table.count())));
        // Works both ways: a format without PMT PIDs must not give one for any channel.
        QCOMPARE(withPmt > 0, pmt);
        // This position must show two different delivery systems among its complete channels, so
        // that both are tried.
        if (path.endsWith(u"36.html"))
            QCOMPARE(systems.size(), 2);
    }
};

QTEST_GUILESS_MAIN(ChartTuningTest)
#include "ChartTuningTest.moc"
