/*
 * Checks how page files are named, locked and removed, each test in a temporary folder of its own.
 * A PageFile claims its name in the constructor and gives it up in the destructor, so the inner
 * blocks of the tests set the moment of release. What is left in the folder is then read through
 * entries(), which also sees hidden files.
 */
#include "scan/PageFile.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace veltro;

class PageFileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_folder = std::make_unique<QTemporaryDir>(); }
    void cacheFile_isTheFirstProgramsAndASecondOneGetsItsOwn();
    void cacheFile_ofAProgramThatIsGone_isTakenOver();
    void ownFile_neverIsTheCacheFile();

private:
    QString folder() const { return m_folder->path() + u'/'; }
    QStringList entries() const { return QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    std::unique_ptr<QTemporaryDir> m_folder;
};

// The lock is the folder's, so a second page file of this process stands for a second program.
void PageFileTest::cacheFile_isTheFirstProgramsAndASecondOneGetsItsOwn()
{
    {
        const PageFile window(folder(), PageFile::Use::CacheFile);
        QCOMPARE(window.fileName(), folder() + u"cache.txt"_s);
        const PageFile secondWindow(folder(), PageFile::Use::CacheFile);
        QVERIFY(secondWindow.fileName() != window.fileName());
        QCOMPARE(QFileInfo(secondWindow.fileName()).absolutePath(), m_folder->path());

        // Content is written so that the empty folder below proves a used page file is deleted
        // too, not just one never created.
        QFile page(window.fileName());
        QVERIFY(page.open(QIODevice::WriteOnly) && page.write("page") == 4);
    }
    QCOMPARE(entries(), QStringList());
    // Once the first has let go, the next scan has cache.txt again.
    const PageFile next(folder(), PageFile::Use::CacheFile);
    QCOMPARE(next.fileName(), folder() + u"cache.txt"_s);
}

// A program that ended in the middle of its download (killed, or the machine off) leaves its lock.
void PageFileTest::cacheFile_ofAProgramThatIsGone_isTakenOver()
{
    const QString lockName = folder() + u"cache.txt.lock"_s;
    QByteArray contents;
    {
        QLockFile lock(lockName);
        QVERIFY(lock.tryLock(0));
        QFile file(lockName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Read while the lock is held, since QLockFile removes its file when it leaves this block.
        contents = file.readAll();
    }
    QProcess gone;
#ifdef Q_OS_WIN
    gone.start(u"cmd.exe"_s, QStringList{u"/c"_s, u"exit"_s});
#else
    gone.start(u"true"_s, QStringList());
#endif
    QVERIFY(gone.waitForStarted());
    // Taken before waitForFinished(), after which QProcess reports 0 as the process id.
    const qint64 pid = gone.processId();
    QVERIFY(gone.waitForFinished());
    QFile left(lockName);
    QVERIFY(left.open(QIODevice::WriteOnly));
    // The first line of a lock file is the process id; the rest is kept from the newline on. With
    // pid 4711, "99\nname\n" becomes "4711\nname\n", a lock whose holder has ended.
    left.write(QByteArray::number(pid) + contents.mid(contents.indexOf('\n')));
    left.close();

    const PageFile window(folder(), PageFile::Use::CacheFile);
    QCOMPARE(window.fileName(), folder() + u"cache.txt"_s);
}

void PageFileTest::ownFile_neverIsTheCacheFile()
{
    {
        const PageFile check(folder(), PageFile::Use::Own);
        // Even with cache.txt free, this use takes a name of its own beginning with "cache-".
        QVERIFY(check.fileName().startsWith(folder() + u"cache-"_s));
        QVERIFY(QFile::exists(check.fileName()));
        const PageFile secondCheck(folder(), PageFile::Use::Own);
        QVERIFY(secondCheck.fileName() != check.fileName());
    }
    QCOMPARE(entries(), QStringList());
}

QTEST_GUILESS_MAIN(PageFileTest)
#include "PageFileTest.moc"
