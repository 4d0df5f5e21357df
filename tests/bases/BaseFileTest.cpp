/*
 * Checks how base files are read and written, on real files in a temporary folder that is new for
 * each test. A base is a plain run of fixed-size channel records, so the tests build records, turn
 * them into the expected bytes and compare those with the file, or read the file back and compare
 * the channel names. Reading reports a base that cannot be opened as an empty optional, while a
 * failed write throws FileError. A write replaces the whole base or, when it fails midway, leaves
 * the old one as it was.
 */
#include "bases/BaseFile.h"
#include "FileSizeLimit.h"
#include "bases/FileError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace veltro;

namespace {

// Records differ in the channel name only, so names() is enough to tell which ones came back and
// in what order.
ChannelRec record(const QString& name)
{
    ChannelRec rec;
    rec.setText(RecField::Transp, u"11727:H:DVB-S2"_s);
    rec.setText(RecField::ChName, name);
    rec.setText(RecField::SaveDate, u"05.01.2026"_s);
    return rec;
}

// The exact file image expected for these records: their bytes back to back, with no header or
// separator.
QByteArray bytesOf(const QList<ChannelRec>& records)
{
    QByteArray bytes;
    for (const ChannelRec& rec : records)
        bytes.append(rec.bytes.data(), ChannelRec::Size);
    return bytes;
}

// QFile does not create missing folders, so the parent is made first. A fixture that cannot be
// written ends the whole run, since the checks after it would mean nothing.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
}

// A file that cannot be opened gives the same empty array as an empty file, so compare the result
// only with bytes that are not empty.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList names(const QList<ChannelRec>& records)
{
    QStringList result;
    for (const ChannelRec& rec : records)
        result.append(rec.text(RecField::ChName));
    return result;
}

} // namespace

class BaseFileTest : public QObject
{
    Q_OBJECT

private:
    // Ends in a slash because the tests append relative names to it directly.
    QString folder() const { return m_dir->path() + u'/'; }
    std::unique_ptr<QTemporaryDir> m_dir;

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void basePath_keepsTheNameUnchanged()
    {
        QCOMPARE(basePath(u"/opt/veltro/"_s, u"Amos 4.0°W"_s), u"/opt/veltro/Base/Amos 4.0°W.rec"_s);
        QCOMPARE(basePath(u"/p/"_s, u"Выберите спутник"_s), u"/p/Base/Выберите спутник.rec"_s);
    }

    void read_missingBaseCannotBeOpened()
    {
        QVERIFY(!readBase(basePath(folder(), u"Amos 4.0°W"_s)).has_value());
        QDir().mkpath(folder() + u"Base/Amos 4.0°W.rec"_s); // a folder is no base either
        QVERIFY(!readBase(basePath(folder(), u"Amos 4.0°W"_s)).has_value());
    }

    void read_takesWholeRecordsOnly_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("expected");

        const QByteArray two = bytesOf({record(u"First"_s), record(u"Второй"_s)});
        // An empty file is a base with no records, unlike a missing one, which gives no base at
        // all.
        QTest::newRow("0 bytes is an empty base") << QByteArray("") << QStringList();
        // This row and the next bracket the record size: 475 bytes are too few for one record, 500
        // are enough.
        QTest::newRow("a short tail only") << QByteArray(475, 'x') << QStringList();
        QTest::newRow("500 bytes is one record") << two.left(500) << QStringList{u"First"_s};
        QTest::newRow("two records") << two << QStringList{u"First"_s, u"Второй"_s};
        // The 24 spare bytes are dropped and the two whole records before them are kept.
        QTest::newRow("two and a tail") << two + QByteArray(24, '\x7F') << QStringList{u"First"_s, u"Второй"_s};
    }

    void read_takesWholeRecordsOnly()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, expected);

        const QString path = basePath(folder(), u"Hot Bird 13.0°E"_s);
        writeFile(path, file);
        const std::optional<BaseContents> base = readBase(path);
        QVERIFY(base.has_value());
        QCOMPARE(names(base->records), expected);
        QCOMPARE(base->lastModified, QFileInfo(path).lastModified());
    }

    // Three records are followed by one and then by none, so the file has to shrink each time;
    // bytes left over from a longer base would show up in the comparison.
    void write_createsTheFolderAndReplacesTheWholeBase()
    {
        const QString program = folder() + u"deep/er/"_s;
        const QString path = basePath(program, u"Amos 4.0°W"_s);
        const QList<ChannelRec> first = {record(u"A"_s), record(u"B"_s), record(u"C"_s)};
        writeBase(path, first);
        QCOMPARE(readFile(path), bytesOf(first));

        const QList<ChannelRec> second = {record(u"D"_s)};
        writeBase(path, second);
        QCOMPARE(readFile(path), bytesOf(second));
        QCOMPARE(names(readBase(path)->records), QStringList{u"D"_s});

        writeBase(path, {});
        QCOMPARE(QFileInfo(path).size(), 0);
        // A missing file also has size 0, so this listing is what proves the empty base exists. It
        // also shows that no helper file stays beside it.
        QCOMPARE(QDir(program + u"Base"_s).entryList(QDir::Files), QStringList{u"Amos 4.0°W.rec"_s});
    }

    void write_doesNotDependOnTheWorkingFolder()
    {
        QTemporaryDir elsewhere;
        const QString before = QDir::currentPath();
        QDir::setCurrent(elsewhere.path());
        writeBase(basePath(folder(), u"Amos 4.0°W"_s), {record(u"A"_s)});
        // The working folder belongs to the whole process. The result is kept and the folder
        // restored before any check, because a failed check leaves the function at once.
        const bool found = readBase(basePath(folder(), u"Amos 4.0°W"_s)).has_value();
        QDir::setCurrent(before);
        QVERIFY(found);
        QVERIFY(QFile::exists(folder() + u"Base/Amos 4.0°W.rec"_s));
        QVERIFY(!QFile::exists(elsewhere.path() + u"/Base"_s));
    }

    void write_failure_namesTheFile_data()
    {
        // A trailing slash means the obstacle is created as a folder; without one it is a file.
        QTest::addColumn<QString>("obstacle"); // what stands in the way, relative to the program folder
        QTest::newRow("the base is a folder") << u"Base/Amos 4.0°W.rec/"_s;
        QTest::newRow("a file where the Base folder should be") << u"Base"_s;
    }

    void write_failure_namesTheFile()
    {
        QFETCH(QString, obstacle);
        if (obstacle.endsWith(u'/'))
            QVERIFY(QDir().mkpath(folder() + obstacle));
        else
            writeFile(folder() + obstacle, "not a folder");

        const QString path = basePath(folder(), u"Amos 4.0°W"_s);
        try {
            writeBase(path, {record(u"A"_s)});
            QFAIL("the save did not fail");
        } catch (const FileError& error) {
            QCOMPARE(error.path(), QDir::toNativeSeparators(path));
            const QString text = QString::fromUtf8(error.what());
            QVERIFY2(text.startsWith(u"Не удалось записать файл "_s + QDir::toNativeSeparators(path) + u": "_s),
                     qPrintable(text));
            // The wording of the reason depends on the system, so it only has to be there.
            QVERIFY(!error.reason().isEmpty());
        }
    }

    // A hundred records of over 475 bytes each come to more than 47,500 bytes, far past the 4096
    // allowed, so the write fails after it has begun.
    void write_failureMidway_leavesTheOldBaseByteForByte()
    {
        const QString path = basePath(folder(), u"Amos 4.0°W"_s);
        const QList<ChannelRec> old = {record(u"Old"_s)};
        writeBase(path, old);

        QList<ChannelRec> many;
        for (int i = 0; i < 100; ++i)
            many.append(record(QString::number(i)));
        // Checked after the block, so that a write that wrongly succeeds fails the test, and the
        // old base is read only once the limit object is gone.
        bool thrown = false;
        {
            test::FileSizeLimit limit(4096);
            VELTRO_NEED_FILE_SIZE_LIMIT(limit);
            try {
                writeBase(path, many);
            } catch (const FileError& error) {
                thrown = true;
                QVERIFY2(QString::fromUtf8(error.what()).contains(QDir::toNativeSeparators(path)), error.what());
            }
        }
        QVERIFY(thrown);
        QCOMPARE(readFile(path), bytesOf(old));
        // Hidden files are listed too, so a leftover temporary file with a dot name would be
        // noticed.
        QCOMPARE(QDir(folder() + u"Base"_s).entryList(QDir::Files | QDir::Hidden), QStringList{u"Amos 4.0°W.rec"_s});
    }
};

QTEST_GUILESS_MAIN(BaseFileTest)
#include "BaseFileTest.moc"
