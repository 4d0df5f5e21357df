/*
 * Pins down how text from satellite channel charts turns into tuning values. The data-driven tests
 * hand a text to a reader and compare the result with values written by hand. A reader that fills
 * a structure starts from a default-constructed one, so fields the text does not mention have to
 * keep their defaults. One further test fills a single structure from a series of named cells,
 * which shows that cells read one after another work together.
 */
#include "table/TuningText.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace veltro;

// Gives the structure a meta type, by which QTest keeps it in a data column. The macro belongs at
// global scope, hence the full name.
Q_DECLARE_METATYPE(veltro::ChannelTuning)

namespace {

ChannelTuning transponder(int frequencyKhz, Polarisation pol, int symbolRate, Fec fec, DeliverySystem system,
                          Modulation modulation)
{
    ChannelTuning t;
    t.frequencyKhz = frequencyKhz;
    t.polarisation = pol;
    t.symbolRate = symbolRate;
    t.fec = fec;
    t.system = system;
    t.modulation = modulation;
    return t;
}

// Writes the structure as one line, so a failed QCOMPARE prints both sides readably. A field left
// out of this line is not compared, so a new one has to be added here to be checked. The provider
// is free text and goes in last, so a percent sign in it cannot be taken for a later marker.
QByteArray described(const ChannelTuning& t)
{
    return QStringLiteral("freq %1 pol %2 sr %3 fec %4 sys %5 mod %6 ro %7 isi %8 onid %9 tsid %10 provider %11")
        .arg(t.frequencyKhz)
        .arg(int(t.polarisation))
        .arg(t.symbolRate)
        .arg(int(t.fec))
        .arg(int(t.system))
        .arg(int(t.modulation))
        .arg(int(t.rollOff))
        .arg(t.streamId)
        .arg(t.onid)
        .arg(t.tsid)
        .arg(t.provider)
        .toUtf8();
}

} // namespace

class TuningTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void transponderText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<ChannelTuning>("expected");

        ChannelTuning sample = transponder(10990000, Polarisation::Horizontal, 27500, Fec::F3_4, DeliverySystem::DvbS,
                                           Modulation::Psk8);
        sample.provider = u"NTV+"_s;
        sample.onid = 701;
        // Frequencies are written in MHz and kept in kHz: 10990 becomes 10990000. The number in tp
        // 1 must leave no trace, as the expected tsid stays at its default; 701 reaches onid
        // through its NID label.
        QTest::newRow("first layout, labelled pieces")
            << u"10990:H:tp 1:DVB-S:8PSK:SR 27500:FEC 3/4:Asia:NTV+:NID 701"_s << sample;

        ChannelTuning decimals = transponder(11766750, Polarisation::Vertical, 27500, Fec::F3_4, DeliverySystem::DvbS2,
                                             Modulation::Psk8);
        decimals.provider = u"Tricolor TV"_s;
        decimals.onid = 85;
        decimals.tsid = 20;
        // 11766.75 MHz has to give exactly 11766750 kHz, so the fraction may not be cut off. The
        // provider is expected without the spaces around it.
        QTest::newRow("decimal frequency, rate and FEC in one piece, NID and TID")
            << u"11766.75:V:tp 20:DVB-S2:8PSK:27500 3/4:Europe:x: Tricolor TV :NID 85 TID 20"_s << decimals;

        QTest::newRow("second layout without packages")
            << u"10714:H:tp 3:DVB-S2:8PSK:22000 5/6:Europe"_s
            << transponder(10714000, Polarisation::Horizontal, 22000, Fec::F5_6, DeliverySystem::DvbS2,
                           Modulation::Psk8);

        ChannelTuning circular = transponder(12226000, Polarisation::Left, 27500, Fec::Unknown, DeliverySystem::DvbS,
                                             Modulation::Unknown);
        // The bare 27500 is known as the symbol rate without a label. FEC and modulation are
        // absent and have to stay Unknown rather than take a likely value.
        QTest::newRow("circular, unlabelled rate, no FEC") << u"12226:L:DVB-S:27500"_s << circular;

        ChannelTuning multistream = transponder(11221000, Polarisation::Right, 30000, Fec::F9_10,
                                                DeliverySystem::DvbS2, Modulation::Apsk16);
        multistream.streamId = 5;
        multistream.rollOff = RollOff::R20;
        // The text names DVB-S2X, yet the expected system is DvbS2, so both standards share one
        // value here. ISI 5 goes to the stream id and RO 0.20 to RollOff::R20.
        QTest::newRow("16APSK, ISI and roll-off, words in other case and dashes")
            << u"11221:R:dvb-s2x:16-apsk:sr 30000 fec 9/10:ISI 5 RO 0.20"_s << multistream;

        QTest::newRow("empty text fills nothing") << QString() << ChannelTuning();
        QTest::newRow("words only fill nothing") << u"Europe:beam:x"_s << ChannelTuning();
        QTest::newRow("a label without its number fills nothing") << u"NID:SR"_s << ChannelTuning();
    }

    void transponderText()
    {
        QFETCH(QString, text);
        QFETCH(ChannelTuning, expected);
        ChannelTuning read;
        readTransponderText(text, read);
        QCOMPARE(described(read), described(expected));
    }

    void words_data()
    {
        // The three numbers are what the three readers must return for the same text. A 0 stands
        // for nothing recognised, so a row also proves that a word of one kind is not taken for
        // another: 8PSK must give no FEC and no video kind.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fec");
        QTest::addColumn<int>("modulation");
        QTest::addColumn<int>("video");
        QTest::newRow("3/4") << u"3/4"_s << int(Fec::F3_4) << 0 << 0;
        QTest::newRow("FEC 9/10") << u"FEC 9/10"_s << int(Fec::F9_10) << 0 << 0;
        // Without the slash the two digits are read as numerator and denominator, 34 as 3/4.
        QTest::newRow("34 as a SAT>IP address writes it") << u"34"_s << int(Fec::F3_4) << 0 << 0;
        QTest::newRow("8PSK") << u"8PSK"_s << 0 << int(Modulation::Psk8) << 0;
        QTest::newRow("QPSK") << u"qpsk"_s << 0 << int(Modulation::Qpsk) << 0;
        QTest::newRow("32APSK") << u"32APSK"_s << 0 << int(Modulation::Apsk32) << 0;
        QTest::newRow("MPEG-2") << u"MPEG-2"_s << 0 << 0 << int(VideoKind::Mpeg2);
        QTest::newRow("MPEG-4 HD") << u"MPEG-4 HD"_s << 0 << 0 << int(VideoKind::H264);
        QTest::newRow("H.264") << u"H.264"_s << 0 << 0 << int(VideoKind::H264);
        QTest::newRow("HEVC UHD") << u"HEVC UHD"_s << 0 << 0 << int(VideoKind::Hevc);
        QTest::newRow("dash is no video") << u"-"_s << 0 << 0 << int(VideoKind::Unknown);
    }

    void words()
    {
        QFETCH(QString, text);
        QFETCH(int, fec);
        QFETCH(int, modulation);
        QFETCH(int, video);
        QCOMPARE(int(fecFromText(text)), fec);
        QCOMPARE(int(modulationFromText(text)), modulation);
        QCOMPARE(int(videoKindFromText(text)), video);
    }

    void audioTracks_pairPidsWithCodes()
    {
        // PIDs and codes pair up by position. The PIDs set the length of the list: a PID without a
        // code gets an empty language, and codes without a PID give nothing. 99999999999999 does
        // not fit an int and is dropped instead of being cut to some wrong PID.
        QCOMPARE(audioTracks(u"101 102", u"rus:eng"),
                 (QList<AudioTrack>{{101, u"rus"_s}, {102, u"eng"_s}}));
        QCOMPARE(audioTracks(u"101,102,103", u"deu"),
                 (QList<AudioTrack>{{101, u"deu"_s}, {102, QString()}, {103, QString()}}));
        QCOMPARE(audioTracks(u"", u"rus:eng"), QList<AudioTrack>());
        QCOMPARE(audioTracks(u"99999999999999", u"rus"), QList<AudioTrack>());
    }

    // The cells a description names, read one by one into the fields, in any order.
    void descriptionFields()
    {
        ChannelTuning t;
        // The languages come before their PIDs: rus eng is read when no PID is known yet and must
        // be kept until the apid cell brings 102, 103 and 104. The third PID has no code left and
        // ends with an empty language.
        const QList<std::pair<QString, QString>> cells{
            {u"audio"_s, u"rus eng"_s},  {u"frequency"_s, u"11766.25 "_s}, {u"polarisation"_s, u"V"_s},
            {u"srFec"_s, u"27500 3/4"_s}, {u"standard"_s, u"DVB-S2"_s},     {u"modulation"_s, u"8PSK"_s},
            {u"tid"_s, u"20"_s},          {u"nid"_s, u"85"_s},              {u"sid"_s, u"3401"_s},
            {u"apid"_s, u"102 103 104"_s}, {u"vpid"_s, u"101"_s},           {u"pmt"_s, u"100"_s},
            {u"video"_s, u"HEVC UHD"_s},  {u"packages"_s, u"NTV+"_s},      {u"kind"_s, u"r"_s},
            {u"encryption"_s, u"Irdeto:Conax"_s}};
        for (const auto& [name, text] : cells)
            QVERIFY2(readTuningField(t, name, text), qPrintable(name));
        QVERIFY(!readTuningField(t, u"beam", u"Europe"));
        QCOMPARE(t.frequencyKhz, 11766250);
        QCOMPARE(t.polarisation, Polarisation::Vertical);
        QCOMPARE(t.symbolRate, 27500);
        QCOMPARE(t.fec, Fec::F3_4);
        QCOMPARE(t.system, DeliverySystem::DvbS2);
        QCOMPARE(t.modulation, Modulation::Psk8);
        QCOMPARE(t.tsid, 20);
        QCOMPARE(t.onid, 85);
        QCOMPARE(t.sid, 3401);
        QCOMPARE(t.audio, (QList<AudioTrack>{{102, u"rus"_s}, {103, u"eng"_s}, {104, QString()}}));
        QCOMPARE(t.videoPid, 101);
        QCOMPARE(t.pmtPid, 100);
        QCOMPARE(t.videoKind, VideoKind::Hevc);
        QCOMPARE(t.provider, u"NTV+"_s);
        QCOMPARE(t.kind, ServiceKind::Radio);
        QCOMPARE(t.caSystems, (QStringList{u"Irdeto"_s, u"Conax"_s}));
        QVERIFY(t.hasTransponder());
    }

    // The shapes the chart sites give the same fields in.
    void fieldShapes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // frequency, SR, FEC, modulation, ONID, TSID, VPID, video, audio, CA

        QTest::newRow("frequency and letter with a no-break space")
            << u"frequency"_s << u"11890\u00a0H:tp 1:Wide"_s << u"11890000|-1|0|0|-1|-1|-1|0||"_s;
        // The expected line holds enumerators as plain numbers, here 3 for Fec::F3_4 and 2 for
        // Modulation::Psk8, so renumbering those enums breaks these rows. A -1 marks a number the
        // cell did not give.
        QTest::newRow("rate and FEC joined, modulation below")
            << u"srFec"_s << u"27500-3/4:8PSK"_s << u"-1|27500|3|2|-1|-1|-1|0||"_s;
        QTest::newRow("network and stream ids in one cell")
            << u"onidTid"_s << u"318-11000:7.9"_s << u"-1|-1|0|0|318|11000|-1|0||"_s;
        // The number after the dash, 6868, is the video PID; the 1 before it must not be taken for
        // it.
        QTest::newRow("SID and video PID across two columns")
            << u"vpid"_s << u"  1 -  6868"_s << u"-1|-1|0|0|-1|-1|6868|0||"_s;
        QTest::newRow("video kind from a class")
            << u"videoKind"_s << u"pid mpeg4"_s << u"-1|-1|0|0|-1|-1|-1|2||"_s;
        QTest::newRow("audio PIDs each with its code")
            << u"audio"_s << u"104 pol:105 qaa"_s << u"-1|-1|0|0|-1|-1|-1|0|104 pol,105 qaa|"_s;
        // A colon ends each piece here, the last one too, so the empty piece behind it must not
        // add a track. The codes keep their capital letters.
        QTest::newRow("audio PIDs with codes, no-break spaces")
            << u"audio"_s << u"\u00a07170\u00a0Rus:\u00a06538\u00a0Fra:"_s
            << u"-1|-1|0|0|-1|-1|-1|0|7170 Rus,6538 Fra|"_s;
        // One cell carries two facts: MPEG-4/HD sets the video kind, 2 for H264, and must not turn
        // up among the encryption systems, where BISS alone remains.
        QTest::newRow("video above the encryption")
            << u"encryption"_s << u"MPEG-4/HD:BISS"_s << u"-1|-1|0|0|-1|-1|-1|2||BISS"_s;
        QTest::newRow("video alone in the encryption cell")
            << u"encryption"_s << u"MPEG-2/SD"_s << u"-1|-1|0|0|-1|-1|-1|1||"_s;
    }

    void fieldShapes()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        ChannelTuning t;
        QVERIFY(readTuningField(t, name, text));
        QStringList audio;
        for (const AudioTrack& track : std::as_const(t.audio))
            audio.append(u"%1 %2"_s.arg(track.pid).arg(track.language));
        const QString got = u"%1|%2|%3|%4|%5|%6|%7|%8|%9|%10"_s.arg(t.frequencyKhz)
                                .arg(t.symbolRate)
                                .arg(int(t.fec))
                                .arg(int(t.modulation))
                                .arg(t.onid)
                                .arg(t.tsid)
                                .arg(t.videoPid)
                                .arg(int(t.videoKind))
                                .arg(audio.join(u','), t.caSystems.join(u','));
        QCOMPARE(got, expected);
    }

    void kindsAndSystems()
    {
        QCOMPARE(kindFromText(u"TV"), ServiceKind::Television);
        QCOMPARE(kindFromText(u"feed"), ServiceKind::Television);
        QCOMPARE(kindFromText(u"R"), ServiceKind::Radio);
        QCOMPARE(kindFromText(u"d"), ServiceKind::Data);
        QCOMPARE(kindFromText(u"Europe"), ServiceKind::Unknown);
        QCOMPARE(kindFromText(u"v px3"), ServiceKind::Television);
        QCOMPARE(kindFromText(u"r new"), ServiceKind::Radio);
        // The free-to-air words name no encryption system, so the list is empty. Systems are split
        // at the colon; the space and number in Irdeto 2 belong to the name.
        QCOMPARE(caSystemsFromCell(u"идет открыто"), QStringList());
        QCOMPARE(caSystemsFromCell(u"Irdeto 2:Nagravision 3"), (QStringList{u"Irdeto 2"_s, u"Nagravision 3"_s}));
    }
};

QTEST_GUILESS_MAIN(TuningTextTest)
#include "TuningTextTest.moc"
