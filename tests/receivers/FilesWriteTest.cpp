/*
 * Checks that writeFilesWhole puts a set of files into a folder all together or not at all. Each
 * test works in a temporary folder of its own and looks both at the contents and at the list of
 * files, so that a leftover from the writing is noticed too.
 */
#include "receivers/FilesWrite.h"
#include "bases/FileError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace veltro;

namespace {

QByteArray read(const QString& path)
{
    QFile file(path);
    // The marker tells a file that cannot be opened from one that is empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

void write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

} // namespace

class FilesWriteTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replacesAllFiles()
    {
        QTemporaryDir dir;
        write(dir.filePath(u"lamedb"_s), "old");
        writeFilesWhole(dir.path(), {{u"lamedb"_s, "new db"}, {u"userbouquet.veltro_130e.tv"_s, "bouquet"}});
        QCOMPARE(read(dir.filePath(u"lamedb"_s)), QByteArray("new db"));
        QCOMPARE(read(dir.filePath(u"userbouquet.veltro_130e.tv"_s)), QByteArray("bouquet"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2); // nothing left beside them
    }

    // The second file cannot be written: the first is not replaced either, and nothing is left.
    void failure_leavesTheFolderAsItWas()
    {
        QTemporaryDir dir;
        write(dir.filePath(u"lamedb"_s), "old");
        QVERIFY(QDir(dir.path()).mkdir(u"bouquet.tv"_s)); // a folder where the file should go
        // This is the name the new content is first written under, so a folder here makes the
        // second file fail after lamedb has had its turn.
        QVERIFY(QDir(dir.path()).mkdir(u"bouquet.tv.veltro-new"_s));
        try {
            writeFilesWhole(dir.path(), {{u"lamedb"_s, "new db"}, {u"bouquet.tv"_s, "bouquet"}});
            QFAIL("no error");
        } catch (const FileError& error) {
            // The error must name the file the caller asked for, not the one with the added
            // ending.
            QCOMPARE(error.path(), QDir::toNativeSeparators(dir.filePath(u"bouquet.tv"_s)));
        }
        QCOMPARE(read(dir.filePath(u"lamedb"_s)), QByteArray("old"));
        // Only files are listed, so the two folders made above do not count, while a leftover new
        // copy of lamedb would.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"lamedb"_s});
    }

    void missingFolder_throws()
    {
        QTemporaryDir dir;
        QVERIFY_THROWS_EXCEPTION(FileError, writeFilesWhole(dir.filePath(u"no/such"_s), {{u"a"_s, "x"}}));
    }
};

QTEST_GUILESS_MAIN(FilesWriteTest)
#include "FilesWriteTest.moc"
