#include "platform/fs/FilesFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;
using veltro::filesFolder;

namespace {

bool isSuperuser()
{
#ifdef Q_OS_UNIX
    return geteuid() == 0;
#else
    return false;
#endif
}

bool chattr(const QString& flag, const QString& path)
{
    QProcess process;
    process.start(u"chattr"_s, {flag, path});
    return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A folder nobody may write in, the superuser included, for as long as it lives: immutable
// for the superuser (whom permission bits do not stop), without write bits for anyone else.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString& path) : m_path(path)
    {
        if (isSuperuser()) {
            m_immutable = chattr(u"+i"_s, path);
            m_made = m_immutable;
        } else {
            m_made = QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        }
    }
    ~ReadOnlyFolder()
    {
        if (m_immutable)
            chattr(u"-i"_s, m_path);
        else
            QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Made, and the system really refuses a new file in it.
    bool isMade() const { return m_made && !QFile(m_path + u"/probe"_s).open(QIODevice::WriteOnly); }

private:
    QString m_path;
    bool m_immutable = false;
    bool m_made = false;
};

} // namespace

class FilesFolderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void writableProgramFolder_keepsTheFilesThere_data();
    void writableProgramFolder_keepsTheFilesThere();
    void programFolderWithoutWriteBits_isStillUsedWhenTheSystemAllowsWriting();
    void programFolderTheSystemRefuses_givesTheUserDataFolder_data();
    void programFolderTheSystemRefuses_givesTheUserDataFolder();

private:
    QString dataFolder() const
    {
#ifdef Q_OS_WIN
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u'/';
#else
        return m_root->path() + u"/data/veltro/"_s;
#endif
    }

    std::unique_ptr<QTemporaryDir> m_root;
    QString m_program; // an existing, empty folder; no trailing '/'
};

void FilesFolderTest::initTestCase()
{
    // As the program names itself, so that the data folder is the program's.
    QCoreApplication::setApplicationName(u"veltro"_s);
    QCoreApplication::setOrganizationName(QString());
}

void FilesFolderTest::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
#ifdef Q_OS_WIN
    // Windows names the data folder from the shell, not the environment: Qt's test mode keeps
    // it apart from the user's own, and it starts missing.
    QStandardPaths::setTestModeEnabled(true);
    QDir(dataFolder()).removeRecursively();
#else
    // QStandardPaths reads these afresh on each call; the data folder itself does not exist yet.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_root->path() + u"/data"_s));
    qputenv("HOME", QFile::encodeName(m_root->path() + u"/home"_s));
#endif
    m_program = m_root->path() + u"/program"_s;
    QVERIFY(QDir().mkpath(m_program));
}

void FilesFolderTest::cleanup()
{
#ifdef Q_OS_WIN
    QDir(dataFolder()).removeRecursively();
#endif
    m_root.reset();
}

void FilesFolderTest::writableProgramFolder_keepsTheFilesThere_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("given without separator") << QString();
    QTest::newRow("given with separator") << u"/"_s;
}

void FilesFolderTest::writableProgramFolder_keepsTheFilesThere()
{
    QFETCH(QString, suffix);
    QCOMPARE(filesFolder(m_program + suffix), m_program + u'/');
    // The probe leaves nothing behind, and the data folder is not made for nothing.
    QCOMPARE(QDir(m_program).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(!QFile::exists(dataFolder()));
}

void FilesFolderTest::programFolderWithoutWriteBits_isStillUsedWhenTheSystemAllowsWriting()
{
    if (!isSuperuser())
        QSKIP("only the superuser may write where the permission bits forbid it");
    QVERIFY(QFile::setPermissions(m_program, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther));
    QCOMPARE(filesFolder(m_program), m_program + u'/');
    QVERIFY(!QFile::exists(dataFolder()));
}

void FilesFolderTest::programFolderTheSystemRefuses_givesTheUserDataFolder_data()
{
    QTest::addColumn<bool>("missing");
    QTest::newRow("read-only") << false;
    QTest::newRow("missing") << true;
}

void FilesFolderTest::programFolderTheSystemRefuses_givesTheUserDataFolder()
{
    QFETCH(bool, missing);
    std::unique_ptr<ReadOnlyFolder> readOnly;
    if (missing) {
        QVERIFY(QDir(m_program).removeRecursively());
    } else {
        readOnly = std::make_unique<ReadOnlyFolder>(m_program);
        if (!readOnly->isMade())
            QSKIP("cannot make a folder read-only here (as the superuser this takes chattr on a file "
                  "system that keeps the immutable flag)");
    }

    QCOMPARE(filesFolder(m_program), dataFolder());
    // Made at once: the download, the export and the settings file write straight into it.
    QVERIFY(QFileInfo(dataFolder()).isDir());
    QVERIFY(QFile(dataFolder() + u"MyIni.ini"_s).open(QIODevice::WriteOnly));
}

QTEST_GUILESS_MAIN(FilesFolderTest)
#include "FilesFolderTest.moc"
