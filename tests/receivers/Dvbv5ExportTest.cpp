/*
 * Exports rows to a DVBv5 channel file and checks it in two ways. One test reads the file with
 * readDvbv5 and compares single fields with known values; the other sends it through the
 * dvb-format-convert program and compares what comes back with what was written. Both sides of
 * that comparison go through the same reader, so differences of layout do not count.
 */
#include "FormatReaders.h"
#include "ReceiverRows.h"
#include "receivers/Dvbv5Export.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace veltro;
using namespace veltro::test;

namespace {

using Sections = QList<std::pair<QString, QMap<QString, QString>>>;

// The file as dvb-format-convert reads it and writes it again. The tool ends with 0 even on
// values it does not take, so what tells is the fields that come out.
Sections throughTheTool(const QByteArray& content, QString* error)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(u"in.conf"_s);
    const QString out = dir.filePath(u"out.conf"_s);
    QFile file(in);
    // This and each other early return give an empty list, which the caller's comparison of
    // section counts turns into a failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    // Closing writes out what QFile still buffers; the tool, a process of its own, would otherwise
    // find the file short.
    file.close();
    QProcess tool;
    tool.start(u"dvb-format-convert"_s, {u"-I"_s, u"DVBV5"_s, u"-O"_s, u"DVBV5"_s, in, out});
    // False comes back after 30 seconds, and also when the program could not be started at all.
    if (!tool.waitForFinished(30000)) {
        *error = u"the tool did not finish"_s;
        return {};
    }
    QFile converted(out);
    if (!converted.open(QIODevice::ReadOnly)) {
        *error = QString::fromLocal8Bit(tool.readAllStandardError());
        return {};
    }
    return readDvbv5(converted.readAll());
}

} // namespace

class Dvbv5ExportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fields()
    {
        const ReceiverExport result = dvbv5Export(goldenRows());
        QCOMPARE(result.written, 5);
        // The row without tuning is fifth of the six, so sections 0 to 3 still stand at the places
        // of their rows.
        QCOMPARE(result.leftOut[std::size_t(LeftOutReason::NoTuning)], 1);
        const Sections sections = readDvbv5(result.files.at(0).content);
        QCOMPARE(sections.size(), 5);
        QCOMPARE(sections.at(0).first, u"Первый канал HD"_s);
        const QMap<QString, QString> a = sections.at(0).second;
        QCOMPARE(a.value(u"SERVICE_ID"_s), u"3401"_s);
        QCOMPARE(a.value(u"VIDEO_PID"_s), u"101"_s);
        QCOMPARE(a.value(u"AUDIO_PID"_s), u"102 103"_s);
        QCOMPARE(a.value(u"FREQUENCY"_s), u"11766000"_s);
        QCOMPARE(a.value(u"SYMBOL_RATE"_s), u"27500000"_s);
        QCOMPARE(a.value(u"MODULATION"_s), u"PSK/8"_s);
        QCOMPARE(a.value(u"DELIVERY_SYSTEM"_s), u"DVBS2"_s);
        QVERIFY(!sections.at(2).second.contains(u"VIDEO_PID"_s)); // radio
        // A channel without a service id is written all the same, only without that field; the
        // Enigma2 export leaves such a channel out.
        QVERIFY(!sections.at(3).second.contains(u"SERVICE_ID"_s));
    }

    // Every field the file gives comes out of the real tool as it went in: a value it did not
    // take would be missing or changed.
    void readByTheRealTool()
    {
        if (QStandardPaths::findExecutable(u"dvb-format-convert"_s).isEmpty())
            QSKIP("dvb-format-convert (Debian's dvb-tools) is not installed: scripts/deps installs it");
        QList<ChannelRow> rows = goldenRows();
        ChannelTuning t = tuningA();
        t.polarisation = Polarisation::Right;
        t.modulation = Modulation::Apsk32;
        t.fec = Fec::F9_10;
        t.rollOff = RollOff::R25;
        t.streamId = 3;
        // 3675000 kHz is 3.675 GHz, and that is what should bring out the C-BAND value checked at
        // the end.
        t.frequencyKhz = 3675000;
        rows.append(tunedRow(u"C band [test]; \"x\", 中文"_s, &t));
        const ReceiverExport result = dvbv5Export(rows);
        const Sections written = readDvbv5(result.files.at(0).content);
        QString error;
        const Sections read = throughTheTool(result.files.at(0).content, &error);
        // The counts are compared first because at(i) below must not go past the end of the
        // shorter list.
        QVERIFY2(read.size() == written.size(), qPrintable(error));
        for (qsizetype i = 0; i < written.size(); ++i) {
            QCOMPARE(read.at(i).first, written.at(i).first);
            // The loop goes over the written fields, so fields the tool adds by itself are
            // ignored. A field it dropped reads as an empty string and differs from any value that
            // is not empty.
            for (auto field = written.at(i).second.cbegin(); field != written.at(i).second.cend(); ++field) {
                QVERIFY2(read.at(i).second.value(field.key()) == field.value(),
                         qPrintable(written.at(i).first + u": "_s + field.key()));
            }
        }
        // Square brackets enclose a section's name in this format, so those inside the name are
        // expected as round ones.
        QCOMPARE(read.last().first, u"C band (test); \"x\", 中文"_s);
        QCOMPARE(read.last().second.value(u"LNB"_s), u"C-BAND"_s);
        QCOMPARE(read.last().second.value(u"STREAM_ID"_s), u"3"_s);
    }
};

QTEST_GUILESS_MAIN(Dvbv5ExportTest)
#include "Dvbv5ExportTest.moc"
