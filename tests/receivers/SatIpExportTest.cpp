/*
 * Checks the SAT>IP playlist and the rtsp addresses in it. playlist() runs the whole export over
 * the golden rows, while the other tests build one address with satIpAddress() and look at the
 * part they vary. Each _data() method feeds the test of the same name, one run per row. The
 * tunings are made inside each test, mostly from tuningA(), so the tests share no state and can
 * run in any order.
 */
#include "ReceiverRows.h"
#include "receivers/SatIpExport.h"
#include "table/TuningText.h"

#include <QTest>
#include <QUrl>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using namespace veltro;
using namespace veltro::test;

class SatIpExportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void playlist()
    {
        const SatIpSettings settings{u"192.168.1.10:554"_s, 2};
        const ReceiverExport result = satIpExport(goldenRows(), settings);
        // Five of the six golden rows are written; the one with a null tuning has nothing to build
        // an address from and is counted under NoTuning instead.
        QCOMPARE(result.written, 5);
        QCOMPARE(result.leftOut[std::size_t(LeftOutReason::NoTuning)], 1);
        const QStringList lines = QString::fromUtf8(result.files.at(0).content).split(u'\n', Qt::SkipEmptyParts);
        // One header, then a title line and an address line for each of the five channels: 11
        // lines. Skipping empty parts keeps a final line break from counting as a twelfth.
        QCOMPARE(lines.size(), 1 + 2 * 5);
        QCOMPARE(lines.at(0), u"#EXTM3U"_s);
        QCOMPARE(lines.at(1), u"#EXTINF:-1,Первый канал HD"_s);
        // Row A in full: 11766000 kHz becomes 11766, FEC 3/4 becomes 34, and the PIDs follow as 0,
        // PMT, video, then both audio PIDs. The roll-off was not set in the tuning, yet the
        // address carries 0.35.
        QCOMPARE(lines.at(2), u"rtsp://192.168.1.10:554/?src=2&freq=11766&pol=h&msys=dvbs2&mtype=8psk&sr=27500"
                              "&fec=34&ro=0.35&plts=off&pids=0,100,101,102,103"_s);
        // The comma, quotes and semicolon of the name pass into the title line unescaped.
        QCOMPARE(lines.at(3), u"#EXTINF:-1,News, \"Live\"; 24"_s);
        // Radio: no video PID.
        QVERIFY(lines.at(6).endsWith(u"&pids=0,300,301"_s));

        // Titles stand at odd indexes and their addresses right after them. Reading i + 1 stays in
        // range because the size check above ends the test on any other count.
        for (qsizetype i = 1; i < lines.size(); i += 2) {
            QVERIFY(lines.at(i).startsWith(u"#EXTINF:-1,"_s));
            // Strict mode makes the URL invalid on a bad character, where the default tolerant
            // mode would repair it and hide the mistake.
            const QUrl url(lines.at(i + 1), QUrl::StrictMode);
            QVERIFY2(url.isValid(), qPrintable(lines.at(i + 1)));
            QCOMPARE(url.scheme(), u"rtsp"_s);
            QCOMPARE(url.host(), u"192.168.1.10"_s);
            const QUrlQuery query(url);
            // queryItemValue() gives an empty string for a missing key, so an absent parameter and
            // a blank one both fail here.
            for (const QString& key : {u"src"_s, u"freq"_s, u"pol"_s, u"msys"_s, u"sr"_s, u"pids"_s})
                QVERIFY2(!query.queryItemValue(key).isEmpty(), qPrintable(key + u" in "_s + lines.at(i + 1)));
        }
    }

    // A player finds the channel through its PMT: without it, every PID.
    void pids_data()
    {
        // In these rows -1 means that the PID is not known.
        QTest::addColumn<int>("pmt");
        QTest::addColumn<int>("video");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<QString>("pids");
        QTest::newRow("all given") << 100 << 101 << true << u"0,100,101,102,103"_s;
        QTest::newRow("no video") << 100 << -1 << true << u"0,100,102,103"_s;
        QTest::newRow("no audio") << 100 << 101 << false << u"0,100,101"_s;
        // Video and audio are known here, but the list still gives way to "all" because the PMT is
        // missing.
        QTest::newRow("no PMT") << -1 << 101 << true << u"all"_s;
        QTest::newRow("no PIDs") << -1 << -1 << false << u"all"_s;
    }

    void pids()
    {
        QFETCH(int, pmt);
        QFETCH(int, video);
        QFETCH(bool, audio);
        QFETCH(QString, pids);
        ChannelTuning t = tuningA();
        t.pmtPid = pmt;
        t.videoPid = video;
        // With the flag set, the audio PIDs 102 and 103 of tuningA() stay, which is where the
        // expected lists get them.
        if (!audio)
            t.audio.clear();
        const QUrlQuery query(QUrl(satIpAddress(t, SatIpSettings{u"h"_s, 1})));
        QCOMPARE(query.queryItemValue(u"pids"_s), pids);
    }

    // The chart's words as the address writes them.
    void words_data()
    {
        // The enums travel as int columns and words() casts them back. A 0 in the rollOff column
        // is a roll-off not given: the DVB-S2 rows then expect 0.35.
        QTest::addColumn<int>("system");
        QTest::addColumn<int>("modulation");
        QTest::addColumn<int>("fec");
        QTest::addColumn<int>("rollOff");
        QTest::addColumn<int>("polarisation");
        QTest::addColumn<QString>("expected");
        const auto S = [](DeliverySystem s) { return int(s); };
        QTest::newRow("DVB-S QPSK 3/4 H") << S(DeliverySystem::DvbS) << int(Modulation::Qpsk) << int(Fec::F3_4)
                                          << 0 << int(Polarisation::Horizontal)
                                          << u"pol=h&msys=dvbs&mtype=qpsk&sr=27500&fec=34"_s;
        QTest::newRow("DVB-S2 8PSK 2/3 V") << S(DeliverySystem::DvbS2) << int(Modulation::Psk8) << int(Fec::F2_3)
                                           << 0 << int(Polarisation::Vertical)
                                           << u"pol=v&msys=dvbs2&mtype=8psk&sr=27500&fec=23&ro=0.35&plts=off"_s;
        // FEC is written with its digits run together, so 9/10 becomes 910, and the roll-off keeps
        // two decimals.
        QTest::newRow("16APSK 9/10 roll-off 0.20 L")
            << S(DeliverySystem::DvbS2) << int(Modulation::Apsk16) << int(Fec::F9_10) << int(RollOff::R20)
            << int(Polarisation::Left) << u"pol=l&msys=dvbs2&mtype=16apsk&sr=27500&fec=910&ro=0.20&plts=off"_s;
        QTest::newRow("32APSK 3/5 roll-off 0.25 R")
            << S(DeliverySystem::DvbS2) << int(Modulation::Apsk32) << int(Fec::F3_5) << int(RollOff::R25)
            << int(Polarisation::Right) << u"pol=r&msys=dvbs2&mtype=32apsk&sr=27500&fec=35&ro=0.25&plts=off"_s;
        // The modulation settles the system here: 8PSK yields dvbs2 when the system is unknown,
        // and in the next row even when the tuning says DVB-S.
        QTest::newRow("8PSK without a system is DVB-S2")
            << S(DeliverySystem::Unknown) << int(Modulation::Psk8) << int(Fec::F5_6) << 0
            << int(Polarisation::Horizontal) << u"pol=h&msys=dvbs2&mtype=8psk&sr=27500&fec=56&ro=0.35&plts=off"_s;
        QTest::newRow("8PSK named with DVB-S is DVB-S2")
            << S(DeliverySystem::DvbS) << int(Modulation::Psk8) << int(Fec::F3_4) << 0
            << int(Polarisation::Horizontal) << u"pol=h&msys=dvbs2&mtype=8psk&sr=27500&fec=34&ro=0.35&plts=off"_s;
        // The expected text runs on into "&pids" on purpose: an fec parameter after sr would break
        // the match. The unknown modulation comes out as qpsk.
        QTest::newRow("no FEC given: none asked for")
            << S(DeliverySystem::DvbS) << int(Modulation::Unknown) << int(Fec::Unknown) << 0
            << int(Polarisation::Horizontal) << u"pol=h&msys=dvbs&mtype=qpsk&sr=27500&pids"_s;
    }

    void words()
    {
        QFETCH(int, system);
        QFETCH(int, modulation);
        QFETCH(int, fec);
        QFETCH(int, rollOff);
        QFETCH(int, polarisation);
        QFETCH(QString, expected);
        ChannelTuning t = tuningA();
        t.system = DeliverySystem(system);
        t.modulation = Modulation(modulation);
        t.fec = Fec(fec);
        t.rollOff = RollOff(rollOff);
        t.polarisation = Polarisation(polarisation);
        const QString address = satIpAddress(t, SatIpSettings{u"s"_s, 1});
        // Matching one unbroken run after the frequency checks the order of the parameters as well
        // as their values. The symbol rate of 27500 in each row comes from tuningA().
        QVERIFY2(address.contains(u"&freq=11766&"_s + expected), qPrintable(address));
    }

    // From the chart's transponder text to the address, as the scan will fill the fields.
    void fromChartText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The three texts differ in layout: rate and FEC bare in one field, labelled in separate
        // fields, or labelled together. "11766.00" loses its empty decimals in the address.
        QTest::newRow("first layout, DVB-S2 8PSK 3/4")
            << u"11766.00:H:tp 20:DVB-S2:8PSK:27500 3/4:Europe"_s
            << u"freq=11766&pol=h&msys=dvbs2&mtype=8psk&sr=27500&fec=34&ro=0.35&plts=off&pids=all"_s;
        QTest::newRow("DVB-S QPSK 5/6 West circular")
            << u"3675:L:tp 3:DVB-S:QPSK:SR 4000:FEC 5/6:Africa"_s
            << u"freq=3675&pol=l&msys=dvbs&mtype=qpsk&sr=4000&fec=56&pids=all"_s;
        QTest::newRow("16APSK 9/10, roll-off 0.25")
            << u"12603:V:DVB-S2:16APSK:SR 30000 FEC 9/10:RO 0.25"_s
            << u"freq=12603&pol=v&msys=dvbs2&mtype=16apsk&sr=30000&fec=910&ro=0.25&plts=off&pids=all"_s;
    }

    void fromChartText()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Starting from an empty tuning shows that the text alone supplies the fields. It names no
        // PMT, hence pids=all in the expected addresses.
        ChannelTuning t;
        readTransponderText(text, t);
        // The whole address is compared here. The server is given without a port, and none is
        // added.
        QCOMPARE(satIpAddress(t, SatIpSettings{u"10.0.0.2"_s, 1}), u"rtsp://10.0.0.2/?src=1&"_s + expected);
    }

    void fractionalFrequency()
    {
        ChannelTuning t = tuningA();
        // 11766750 kHz is 11766.75 MHz: the fraction must survive the division by 1000, with no
        // zeros padded on.
        t.frequencyKhz = 11766750;
        QCOMPARE(QUrlQuery(QUrl(satIpAddress(t, SatIpSettings{u"s"_s, 1}))).queryItemValue(u"freq"_s), u"11766.75"_s);
    }
};

// Runs without a GUI application. The moc file is included below because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(SatIpExportTest)
#include "SatIpExportTest.moc"
