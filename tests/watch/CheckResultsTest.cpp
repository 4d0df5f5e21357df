/*
 * Checks the CSV text made from finished satellite checks, and the writing of that text to a file.
 * The checks are built by hand, with no scan or download behind them, so the expected text can be
 * spelled out in full. The write test then takes reportCsvContent as its measure and looks just at
 * what reaches the disk.
 */
#include "watch/CheckResults.h"

#include "bases/FileError.h"
#include "fakes/SmallCharts.h"
#include "watch/WatchedSatellites.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace veltro;

namespace {

// The position must be one that satelliteAtPosition knows, because its result is dereferenced
// unchecked.
SatelliteCheck checked(int position, ChangeReport report)
{
    SatelliteCheck check;
    check.satellite = *satelliteAtPosition(position);
    check.report = std::move(report);
    return check;
}

} // namespace

class CheckResultsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void csv_holdsALineForEachChangeAndEachQuietOrFailedSatellite();
    void csvWrite_replacesTheFileOrNamesIt();
};

void CheckResultsTest::csv_holdsALineForEachChangeAndEachQuietOrFailedSatellite()
{
    ChangeReport changes;
    changes.hasBase = true;
    changes.baseDate = u"01.12.2026"_s;
    // The name holds the separator and quotes, so the field must come out quoted with its inner
    // quotes doubled.
    changes.appeared = {test::smallChartRow(u"TP"_s, u"Новый; \"HD\""_s)};
    changes.gone = {test::smallChartRow(u"TP"_s, u"Gone"_s)};
    // The pair is before, then after. The line shows TQ as the transponder and TP in the column
    // for the previous one.
    changes.moved = {{test::smallChartRow(u"TP"_s, u"M"_s), test::smallChartRow(u"TQ"_s, u"M"_s)}};
    ChangeReport quiet;
    quiet.hasBase = true;
    quiet.baseDate = u"02.12.2026"_s;
    // A failed check has an empty report, so its line has no base date and ends with the reason.
    SatelliteCheck failed = checked(5, {});
    failed.failure = SatelliteCheck::Failure::Download;
    failed.reason = u"Not Found"_s;

    const QByteArray csv = reportCsvContent({checked(13, changes), checked(36, quiet), failed});

    const QString expected = u"Спутник;Дата базы;Изменение;Транспондер;Наименование "
                             u"канала;Аудио;Video;Кодировка;Прежний транспондер;Причина\r\n"
                             "Hot Bird 13.0°E;01.12.2026;Появился;TP;\"Новый; \"\"HD\"\"\";rus;V;идет открыто;;\r\n"
                             "Hot Bird 13.0°E;01.12.2026;Ушел;TP;Gone;rus;V;идет открыто;;\r\n"
                             "Hot Bird 13.0°E;01.12.2026;Перемещен;TQ;M;rus;V;идет открыто;TP;\r\n"
                             "Eutelsat W4W7 36°E;02.12.2026;Без изменений;;;;;;;\r\n"
                             "Astra 4A 4.8°E;;Не проверен;;;;;;;Not Found\r\n"_s;
    QCOMPARE(QString::fromUtf8(csv), expected);
    // The text is plain UTF-8 with no byte order mark in front.
    QVERIFY(!csv.startsWith("\xEF\xBB\xBF"));
}

void CheckResultsTest::csvWrite_replacesTheFileOrNamesIt()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"report.csv"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file exists beforehand, so a write that added to it instead of replacing it would fail
    // the comparison below.
    file.write("an older and longer report than the new one");
    file.close();
    const QList<SatelliteCheck> checks{checked(36, {})};

    writeReportCsv(path, checks);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), reportCsvContent(checks));

    // The folder is never created, so the file cannot be opened. The error has to carry the path,
    // for the user to see which file it was.
    const QString inMissingFolder = folder.filePath(u"missing/report.csv"_s);
    try {
        writeReportCsv(inMissingFolder, checks);
        QFAIL("no error for a folder that does not exist");
    } catch (const FileError& error) {
        QVERIFY2(error.path().endsWith(u"report.csv"_s), qPrintable(error.path()));
    }
}

QTEST_GUILESS_MAIN(CheckResultsTest)
#include "CheckResultsTest.moc"
