/*
 * Checks the channels.conf lines that vdrExport() writes, both as bytes against golden files and
 * by reading them back. readAll() turns the exported text into VdrChannel records through the test
 * reader, so the tests can look at single fields. The names test then sends awkward names through
 * the same round trip, one row at a time.
 */
#include "FormatReaders.h"
#include "ReceiverRows.h"
#include "receivers/VdrExport.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace veltro;
using namespace veltro::test;

// Lets OrbitalPosition be a test data column; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(veltro::OrbitalPosition)

namespace {

QList<VdrChannel> readAll(const QByteArray& content, QString* error)
{
    QList<VdrChannel> channels;
    for (const QString& line : QString::fromUtf8(content).split(u'\n', Qt::SkipEmptyParts)) {
        const std::optional<VdrChannel> channel = readVdrLine(line, error);
        // One unreadable line empties the whole result, so the callers' size checks fail and print
        // the reader's error.
        if (!channel)
            return {};
        channels.append(*channel);
    }
    return channels;
}

} // namespace

class VdrExportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void goldenFiles_data()
    {
        QTest::addColumn<OrbitalPosition>("position");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("source");
        // The same rows are exported for both positions, and each position has its own golden file
        // and source name.
        QTest::newRow("East") << OrbitalPosition{130, true} << u"vdr-13.0e.conf"_s << u"S13.0E"_s;
        QTest::newRow("West") << OrbitalPosition{40, false} << u"vdr-4.0w.conf"_s << u"S4.0W"_s;
    }

    void goldenFiles()
    {
        QFETCH(OrbitalPosition, position);
        QFETCH(QString, file);
        QFETCH(QString, source);
        const ReceiverExport result = vdrExport(goldenRows(), position);
        QCOMPARE(result.files.size(), 1);
        QCOMPARE(result.files.at(0).content, goldenFile(file));
        // Only the row without tuning fields is left out; a missing SID is written as 0.
        QCOMPARE(result.written, 5);
        QCOMPARE(result.leftOut[std::size_t(LeftOutReason::NoTuning)], 1);

        QString error;
        const QList<VdrChannel> channels = readAll(result.files.at(0).content, &error);
        QVERIFY2(channels.size() == 5, qPrintable(error));
        for (const VdrChannel& c : channels)
            QCOMPARE(c.source, source);
        QCOMPARE(channels.at(0).apids, (QStringList{u"102=rus"_s, u"103=eng"_s}));
        // Row A's tuning in short: H for horizontal, C34 for FEC 3/4, M5 for 8PSK, O35 for
        // roll-off 0.35, S1 for DVB-S2. Row B below is DVB-S and has no O part.
        QCOMPARE(channels.at(0).parameters, u"HC34M5O35S1"_s);
        QCOMPARE(channels.at(1).parameters, u"VC56M2S0"_s);
        QCOMPARE(channels.at(1).provider, u"Canal, Plus"_s);
        QCOMPARE(channels.at(2).vpid, u"0"_s); // radio
        QCOMPARE(channels.at(3).sid, 0);
        QCOMPARE(channels.at(4).apids, QStringList{u"0"_s}); // no PIDs
    }

    // Names read back as VDR reads them: provider after the first ';', short name after the
    // last ',', '|' for ':'.
    void namesReadBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("plain") << u"Das Erste"_s << u"Das Erste"_s;
        QTest::newRow("comma") << u"News, Live"_s << u"News, Live"_s;
        QTest::newRow("quote") << u"\"Q\" TV"_s << u"\"Q\" TV"_s;
        // Kept as it is, "A; B" would be read as the name "A" with the rest as provider, so the
        // semicolon is given up.
        QTest::newRow("semicolon becomes a comma") << u"A; B"_s << u"A, B"_s;
        // A colon separates the fields of a line, so it is stored as '|' and turned back on
        // reading.
        QTest::newRow("colon") << u"Time: 24"_s << u"Time: 24"_s;
        QTest::newRow("Cyrillic") << u"Первый канал"_s << u"Первый канал"_s;
        QTest::newRow("Chinese") << u"中央电视台"_s << u"中央电视台"_s;
        // A line break would cut the channel into two lines, neither of them whole; a space takes
        // its place.
        QTest::newRow("line break") << u"Two\nlines"_s << u"Two lines"_s;
    }

    void namesReadBack()
    {
        QFETCH(QString, name);
        QFETCH(QString, readBack);
        const ChannelTuning t = tuningA();
        const ReceiverExport result = vdrExport({tunedRow(name, &t)}, OrbitalPosition{130, true});
        QString error;
        const QList<VdrChannel> channels = readAll(result.files.at(0).content, &error);
        QVERIFY2(channels.size() == 1, qPrintable(error));
        QCOMPARE(channels.at(0).name, readBack);
        // The provider must still be that of tuningA(): name text that spilled over the separator
        // would show up here.
        QCOMPARE(channels.at(0).provider, u"NTV+"_s);
    }
};

QTEST_GUILESS_MAIN(VdrExportTest)
#include "VdrExportTest.moc"
