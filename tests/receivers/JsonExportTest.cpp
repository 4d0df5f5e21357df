/*
 * Exports rows to JSON, parses the result with Qt's own parser and compares the values with those
 * of the rows. Unlike the receiver formats, this one leaves no row out: what a channel lacks is
 * written as null, so places in the array match places in the table.
 */
#include "ReceiverRows.h"
#include "receivers/JsonExport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace veltro;
using namespace veltro::test;

class JsonExportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyRowAndField()
    {
        QList<ChannelRow> rows = goldenRows();
        ChannelTuning t = tuningA();
        // The tab, the backslash, the quotes and the control character all have to be escaped, or
        // the parser would refuse the file or give back another name. The space after \x01 ends
        // the escape in the source.
        rows.append(tunedRow(u"Tab\tand \\ \"quotes\" \x01 中文"_s, &t));
        const ReceiverExport result = jsonExport(rows, OrbitalPosition{40, false});
        // Six golden rows and the one added: the row without tuning counts as written here.
        QCOMPARE(result.written, 7);
        QCOMPARE(result.leftOutCount(), 0);
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(result.files.at(0).content, &error);
        // Checked first, because a document that failed to parse is empty, and each comparison
        // below would then fail without saying why.
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        QCOMPARE(doc.object().value(u"position"_s).toString(), u"4.0W"_s);
        const QJsonArray channels = doc.object().value(u"channels"_s).toArray();
        QCOMPARE(channels.size(), 7);

        const QJsonObject a = channels.at(0).toObject();
        QCOMPARE(a.value(u"name"_s).toString(), u"Первый канал HD"_s);
        QCOMPARE(a.value(u"encryption"_s).toString(), u"Irdeto 2"_s);
        const QJsonObject ta = a.value(u"tuning"_s).toObject();
        QCOMPARE(ta.value(u"frequencyKhz"_s).toInt(), 11766000);
        QCOMPARE(ta.value(u"polarisation"_s).toString(), u"H"_s);
        QCOMPARE(ta.value(u"fec"_s).toString(), u"3/4"_s);
        QCOMPARE(ta.value(u"system"_s).toString(), u"DVB-S2"_s);
        QCOMPARE(ta.value(u"modulation"_s).toString(), u"8PSK"_s);
        // isNull() is false for a key that is not there, so this asks for rollOff to be present
        // with the value null. The same holds for the sid and the tuning below.
        QVERIFY(ta.value(u"rollOff"_s).isNull());
        QCOMPARE(ta.value(u"sid"_s).toInt(), 3401);
        QCOMPARE(ta.value(u"pmtPid"_s).toInt(), 100);
        QCOMPARE(ta.value(u"videoKind"_s).toString(), u"H.264"_s);
        // The second audio track is looked at, which shows that the list holds more than the first
        // and keeps its order.
        QCOMPARE(ta.value(u"audio"_s).toArray().at(1).toObject().value(u"language"_s).toString(), u"eng"_s);
        QCOMPARE(ta.value(u"caSystems"_s).toArray().at(0).toString(), u"Irdeto 2"_s);
        QCOMPARE(ta.value(u"kind"_s).toString(), u"tv"_s);

        QCOMPARE(channels.at(1).toObject().value(u"name"_s).toString(), u"News, \"Live\"; 24"_s);
        QCOMPARE(channels.at(2).toObject().value(u"tuning"_s).toObject().value(u"kind"_s).toString(), u"radio"_s);
        QVERIFY(channels.at(3).toObject().value(u"tuning"_s).toObject().value(u"sid"_s).isNull());
        QVERIFY(channels.at(4).toObject().value(u"tuning"_s).isNull()); // read from a base
        QCOMPARE(channels.at(5).toObject().value(u"tuning"_s).toObject().value(u"streamId"_s).toInt(), 5);
        QCOMPARE(channels.at(6).toObject().value(u"name"_s).toString(), u"Tab\tand \\ \"quotes\" \x01 中文"_s);
    }

    void emptyTable()
    {
        // With no rows there is still one file; files.at(0) relies on that.
        const QJsonDocument doc = QJsonDocument::fromJson(jsonExport({}, OrbitalPosition{130, true}).files.at(0).content);
        QVERIFY(doc.object().value(u"channels"_s).toArray().isEmpty());
    }
};

QTEST_GUILESS_MAIN(JsonExportTest)
#include "JsonExportTest.moc"
