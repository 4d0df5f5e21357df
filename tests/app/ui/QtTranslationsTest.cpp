/*
 * Checks that the system's own words in an error come out in Russian when Qt's translations are
 * installed, and still come out in English when they are not. systemReason provokes a real fault,
 * in a file or on the network, and cuts off the program's own words, so that just the system's
 * part is judged. The list returned by installQtTranslations has to stay alive while the fault
 * happens, since dropping it takes the texts away again.
 */
#include "app/ui/QtTranslations.h"

#include "bases/CsvExport.h"
#include "bases/FileError.h"
#include "platform/net/DownloadJob.h"
#include "table/ChannelTableModel.h"

#include <QDir>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

using namespace Qt::StringLiterals;
using namespace veltro;

namespace {

// Russian: Cyrillic letters and no Latin ones (digits, blanks and signs may stand between).
bool isRussian(const QString& text)
{
    // Both halves are needed: a text of digits and signs alone has no Cyrillic and fails, and so
    // does a Russian text with an English reason left in it.
    return text.contains(QRegularExpression(u"\\p{Cyrillic}"_s)) && !text.contains(QRegularExpression(u"[A-Za-z]"_s));
}

// The faults that systemReason can bring about, one from the file system and one from the network.
enum class Fault { ExportIntoMissingFolder, NothingListens };

} // namespace

class QtTranslationsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void installed_onlyFromAFolderThatHoldsThem();
    void systemReason_russianWithTranslationsElseStillShown_data();
    void systemReason_russianWithTranslationsElseStillShown();

private:
    // The system's part of a fault's reason: what follows the words of our own.
    void systemReason(Fault fault, QString& reason);
};

void QtTranslationsTest::installed_onlyFromAFolderThatHoldsThem()
{
    // Checked first, so that a machine without the translations gets a message saying what to
    // install.
    QVERIFY2(QFile::exists(qtTranslationsFolder() + u"/qtbase_ru.qm"_s),
             "Qt's Russian translations are missing: install qt6-translations-l10n (scripts/deps)");
    {
        // The block ends this list's life, which the comparison after it depends on.
        const auto installed = installQtTranslations();
        QVERIFY(!installed.empty());
        QCOMPARE(QCoreApplication::translate("QIODevice", "No such file or directory"),
                 u"Файл или каталог не существует"_s);
    }
    // Dropping the translators takes their texts back out.
    QCOMPARE(QCoreApplication::translate("QIODevice", "No such file or directory"), u"No such file or directory"_s);

    // A folder without translation files gives an empty list, not an error.
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    QVERIFY(installQtTranslations(empty.path()).empty());
}

// The rows pair both faults with and without translations. The translated ones leave the English
// text empty, since they are judged by their letters and not by exact wording.
void QtTranslationsTest::systemReason_russianWithTranslationsElseStillShown_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("translated");
    QTest::addColumn<QString>("english"); // Qt's reason without its translations

    QTest::newRow("export into a missing folder, translated") << Fault::ExportIntoMissingFolder << true << QString();
    QTest::newRow("export into a missing folder, not installed")
        << Fault::ExportIntoMissingFolder << false << u"No such file or directory"_s;
    QTest::newRow("nothing listens, translated") << Fault::NothingListens << true << QString();
    QTest::newRow("nothing listens, not installed") << Fault::NothingListens << false << u"Connection refused"_s;
}

void QtTranslationsTest::systemReason_russianWithTranslationsElseStillShown()
{
    QFETCH(Fault, fault);
    QFETCH(bool, translated);
    QFETCH(QString, english);
    QTemporaryDir noTranslations;
    QVERIFY(noTranslations.isValid());
    // Kept in a variable up to the end of the test: a temporary would take the translations out
    // again before the fault occurs. The empty folder stands for a system where they are not
    // installed.
    const auto installed = installQtTranslations(translated ? qtTranslationsFolder() : noTranslations.path());
    QCOMPARE(installed.empty(), !translated);

    QString reason;
    systemReason(fault, reason);
    // A failed check inside systemReason returns from that function alone, so the test has to stop
    // here itself.
    if (QTest::currentTestFailed())
        return;
#ifdef Q_OS_WIN
    // Windows words a file's fault itself, in the language of the system, whatever Qt's
    // translations say.
    if (fault == Fault::ExportIntoMissingFolder) {
        QCOMPARE(reason, qt_error_string(ERROR_PATH_NOT_FOUND));
        return;
    }
#endif
    if (translated)
        QVERIFY2(isRussian(reason), qPrintable(reason));
    else
        QCOMPARE(reason, english);
}

// The reason goes out through a parameter because the QVERIFY and QFAIL macros return without a
// value and so need a void function.
void QtTranslationsTest::systemReason(Fault fault, QString& reason)
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (fault == Fault::ExportIntoMissingFolder) {
        // The folder "gone" is not created, so the file cannot be opened for writing.
        const QString path = dir.filePath(u"gone/exsport.csv"_s);
        try {
            ChannelTableModel table;
            writeCsvExport(path, table);
            QFAIL("the export into a missing folder did not fail");
        } catch (const FileError& error) {
            const QString text = QString::fromUtf8(error.what());
            // Our own words name the path with the platform's separators. They are checked and
            // then cut off by length, so a change in the wording fails here and not in the
            // judgement of the language.
            const QString prefix = u"Не удалось записать файл "_s + QDir::toNativeSeparators(path) + u": "_s;
            QVERIFY2(text.startsWith(prefix), qPrintable(text));
            reason = text.sliced(prefix.size());
        }
        return;
    }

    // Port 0 lets the system choose a free port. Once the server is closed nothing listens there,
    // and a connection is refused.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    QUrl url(u"http://127.0.0.1/charts?position=13"_s);
    // Read before the close, because a server that does not listen reports port 0.
    url.setPort(probe.serverPort());
    probe.close();
    QNetworkAccessManager network;
    std::optional<DownloadResult> result;
    DownloadURL(network, url, dir.filePath(u"cache.txt"_s), {}, nullptr,
                [&result](const DownloadResult& done) { result = done; });
    // The wait runs the event loop, without which the download could not finish.
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 10000);
    const QString prefix = url.toDisplayString() + u": "_s;
    QVERIFY2(result->errorText.startsWith(prefix), qPrintable(result->errorText));
    reason = result->errorText.sliced(prefix.size());
}

QTEST_GUILESS_MAIN(QtTranslationsTest)
#include "QtTranslationsTest.moc"
