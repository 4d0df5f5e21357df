/*
 * Checks the export of the table as CSV from the inside out: transponderPieces splits a
 * transponder at its colons, csvLine builds the line of one row, csvContent gives the bytes for
 * the whole table and writeCsvExport puts them on disk. A line has seven fields with semicolons
 * between them: pieces 0 to 2 joined, pieces 3 and 4 joined, piece 8, then name, coding, audio and
 * video. A failed write must raise FileError and leave an earlier file as it was.
 */
#include "bases/CsvExport.h"
#include "FileSizeLimit.h"
#include "bases/FileError.h"
#include "table/ChannelTableModel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace veltro;

namespace {

ChannelRow channel(const QString& transponder, const QString& name = u"N"_s, const QString& coding = u"идет открыто"_s)
{
    ChannelRow row;
    row.cells = {u"1"_s, transponder, name, u"A"_s, u"V"_s, coding};
    return row;
}

// Gives an empty array when the file cannot be opened, the same as for an empty file.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList strings(const QList<QStringView>& views)
{
    QStringList result;
    for (QStringView view : views)
        result.append(view.toString());
    return result;
}

} // namespace

Q_DECLARE_METATYPE(veltro::ChannelRow)

class CsvExportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pieces_data()
    {
        QTest::addColumn<QString>("transponder");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("plain") << u"a:b:c"_s << QStringList{u"a"_s, u"b"_s, u"c"_s};
        // A colon ends the piece before it and the text's end opens no new one. So a:b: has two
        // pieces, while a:: has a and one empty piece.
        QTest::newRow("a colon at the end starts no piece") << u"a:b:"_s << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("two colons give an empty piece") << u"a::c"_s << QStringList{u"a"_s, u""_s, u"c"_s};
        QTest::newRow("a leading colon gives an empty piece 0") << u":b"_s << QStringList{u""_s, u"b"_s};
        QTest::newRow("two at the end") << u"a::"_s << QStringList{u"a"_s, u""_s};
        QTest::newRow("a colon alone") << u":"_s << QStringList{u""_s};
        QTest::newRow("empty text has none") << QString() << QStringList();
    }

    void pieces()
    {
        QFETCH(QString, transponder);
        QFETCH(QStringList, pieces);
        QCOMPARE(strings(transponderPieces(transponder)), pieces);
    }

    void line_data()
    {
        QTest::addColumn<ChannelRow>("row");
        QTest::addColumn<QString>("line");
        QTest::newRow("nine pieces") << channel(u"a:b:c:d:e:f:g:h:i"_s) << u"abc;de;i;N;идет открыто;A;V"_s;
        // Eleven pieces give the same line as nine, since only pieces 0 to 4 and 8 are used.
        QTest::newRow("pieces 5-7 and 9 on leave no trace")
            << channel(u"a:b:c:d:e:f:g:h:i:j:k"_s) << u"abc;de;i;N;идет открыто;A;V"_s;
        // The empty piece keeps its place, so c is still piece 2 and i still piece 8.
        QTest::newRow("an empty piece 1") << channel(u"a::c:d:e:f:g:h:i"_s) << u"ac;de;i;N;идет открыто;A;V"_s;
        QTest::newRow("a semicolon is written as it is")
            << channel(u"a:b:c:d:e:f:g:h:i"_s, u"N;M"_s) << u"abc;de;i;N;M;идет открыто;A;V"_s;
        // Three pieces go into the first field. The next two fields are written empty rather than
        // left out, so the line keeps its six semicolons.
        QTest::newRow("short transponder: missing pieces are empty")
            << channel(u"11727:H:DVB-S2"_s, u"Мир"_s, u"Irdeto"_s) << u"11727HDVB-S2;;;Мир;Irdeto;A;V"_s;
        QTest::newRow("four pieces") << channel(u"a:b:c:d"_s) << u"abc;d;;N;идет открыто;A;V"_s;
        QTest::newRow("empty transponder") << channel(QString()) << u";;;N;идет открыто;A;V"_s;
        ChannelRow remarked = channel(u"a:b:c:d:e:f:g:h:i"_s);
        remarked.mark = u"+"_s;
        remarked.cells.append(u"Появился"_s);
        QTest::newRow("mark, number and remark are not written") << remarked << u"abc;de;i;N;идет открыто;A;V"_s;
        ChannelRow cut;
        cut.cells = {u"1"_s, u"a:b:c:d:e:f:g:h:i"_s, u"N"_s};
        QTest::newRow("a row without its last cells") << cut << u"abc;de;i;N;;;"_s;
        const QString wide = u"€ \U0001F4FA"_s;
        QTest::newRow("three- and four-byte characters")
            << channel(u"a:b:c:d:e:f:g:h:i"_s, wide) << u"abc;de;i;"_s + wide + u";идет открыто;A;V"_s;
        // Pieces 0 and 1 are joined with nothing between them, so the halves of a character
        // that a ":" stands between make one character again.
        const QString split = QString(QChar(0xD83D)) + u":"_s + QChar(0xDE00) + u":c:d:e:f:g:h:i"_s;
        QTest::newRow("a surrogate pair cut by a colon")
            << channel(split) << QString(QChar(0xD83D)) + QChar(0xDE00) + u"c;de;i;N;идет открыто;A;V"_s;
        // Half a character stays in the line as text but has no UTF-8 form. line() takes its
        // expected bytes from toUtf8 as well, so the test holds for whatever Qt puts in its place.
        const QString lone = u"N"_s + QChar(0xD800) + u"x"_s;
        QTest::newRow("a lone surrogate")
            << channel(u"a:b:c:d:e:f:g:h:i"_s, lone) << u"abc;de;i;"_s + lone + u";идет открыто;A;V"_s;
    }

    // The line as text, and as the bytes the file gets: its UTF-8 and CR LF.
    void line()
    {
        QFETCH(ChannelRow, row);
        QFETCH(QString, line);
        QCOMPARE(csvLine(row), line);
        ChannelTableModel table;
        table.appendRow(row);
        QCOMPARE(csvContent(table), line.toUtf8() + "\r\n");
    }

    void content_isUtf8WithCrLfAfterEveryRow()
    {
        ChannelTableModel table;
        QCOMPARE(csvContent(table), QByteArray());
        table.appendRow(channel(u"a:b:c:d:e:f:g:h:i"_s, u"Мир"_s));
        table.appendRow(channel(u"x"_s));
        // Spelled out as bytes instead of being made with toUtf8, so the encoding is checked on
        // its own. The content starts with the first row: there is no byte order mark and no
        // heading line.
        QCOMPARE(csvContent(table), QByteArray("abc;de;i;\xD0\x9C\xD0\xB8\xD1\x80;"
                                               "\xD0\xB8\xD0\xB4\xD0\xB5\xD1\x82 \xD0\xBE\xD1\x82\xD0\xBA\xD1\x80"
                                               "\xD1\x8B\xD1\x82\xD0\xBE;A;V\r\n"
                                               "x;;;N;\xD0\xB8\xD0\xB4\xD0\xB5\xD1\x82 \xD0\xBE\xD1\x82\xD0\xBA\xD1\x80"
                                               "\xD1\x8B\xD1\x82\xD0\xBE;A;V\r\n"));
    }

    void write_replacesTheFileWhole()
    {
        QTemporaryDir dir;
        const QString path = exportPath(dir.path() + u'/');
        // The file name is put straight behind the folder text, which is why the folder is passed
        // with its closing slash.
        QCOMPARE(path, dir.path() + u"/exsport.csv"_s);
        ChannelTableModel table;
        for (int i = 0; i < 3000; ++i) // more than one write chunk
            table.appendRow(channel(u"a:b:c:d:e:f:g:h:"_s + QString::number(i)));
        writeCsvExport(path, table);
        QCOMPARE(readFile(path), csvContent(table));

        // One short row after 3000 longer ones: a file written over without being cut would still
        // hold the old tail.
        table.clear();
        table.appendRow(channel(u"only"_s));
        writeCsvExport(path, table);
        QCOMPARE(readFile(path), QByteArray("only;;;N;") + QString(u"идет открыто"_s).toUtf8() + ";A;V\r\n");

        table.clear();
        writeCsvExport(path, table);
        // readFile() cannot tell an empty file from a missing one, so existence and size are
        // checked directly. An empty table still leaves a file behind.
        QVERIFY(QFile::exists(path));
        QCOMPARE(QFileInfo(path).size(), 0);
    }

    void write_failure_namesTheFileAndKeepsTheOldOne()
    {
        QTemporaryDir dir;
        const QString path = exportPath(dir.path() + u'/');
        ChannelTableModel table;
        table.appendRow(channel(u"old"_s));
        writeCsvExport(path, table);
        const QByteArray old = readFile(path);

        // Each of these rows makes at least 40 bytes, so the content comes to over 40,000 and
        // cannot be written within the limit of 4096.
        for (int i = 0; i < 1000; ++i)
            table.appendRow(channel(u"a:b:c:d:e:f:g:h:"_s + QString::number(i)));
        bool thrown = false;
        {
            test::FileSizeLimit limit(4096);
            VELTRO_NEED_FILE_SIZE_LIMIT(limit);
            try {
                writeCsvExport(path, table);
            } catch (const FileError& error) {
                thrown = true;
                // Only the start of the message is compared, up to the colon behind the path. What
                // follows is left open and is printed if the check fails.
                QVERIFY2(QString::fromUtf8(error.what()).startsWith(u"Не удалось записать файл "_s + path + u": "_s),
                         error.what());
            }
        }
        // Without the flag, a write that failed silently and kept the old file would go unnoticed.
        QVERIFY(thrown);
        QCOMPARE(readFile(path), old);
        // Hidden files are listed too, so a temporary file left behind by the failed write would
        // be seen.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"exsport.csv"_s});
    }

    void write_intoAFolderOfThatName_fails()
    {
        QTemporaryDir dir;
        const QString path = exportPath(dir.path() + u'/');
        // A folder takes the place of the file. The table is empty, so it is not the amount of
        // data that makes the write fail, and the folder must still be there afterwards.
        QVERIFY(QDir().mkpath(path));
        ChannelTableModel table;
        QVERIFY_THROWS_EXCEPTION(FileError, writeCsvExport(path, table));
        QVERIFY(QFileInfo(path).isDir());
    }
};

QTEST_GUILESS_MAIN(CsvExportTest)
#include "CsvExportTest.moc"
