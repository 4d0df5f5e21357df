/*
 * Checks that settings are read from an INI file and changed in it without disturbing anything
 * else there. Most tests stay in memory: a data function gives the bytes before and after, the
 * test reads them with fromBytes(), asks value() or calls setValue(), and compares toBytes() with
 * the expected bytes. Comparing whole files this way catches a lost comment, a changed line end or
 * another encoding. Only the first and the last test go to the disk, each in a temporary folder of
 * its own, so the tests share no state.
 */
#include "app/settings/IniFile.h"
#include "fakes/Utf16Bytes.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using veltro::IniFile;

namespace {

// The arguments of one setValue() call. A row holds a list of them, applied in order to the same
// file.
struct Assignment
{
    QString section;
    QString key;
    QString value;
};

} // namespace

// Lets a list of assignments travel through the columns of a test table. The macro specialises a
// template of Qt, so it has to stand outside any namespace.
Q_DECLARE_METATYPE(QList<Assignment>)

class IniFileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void missingFile_readsAsEmpty();
    void value_data();
    void value();
    void setValue_keepsTheRestOfTheFile_data();
    void setValue_keepsTheRestOfTheFile();
    void encoding_data();
    void encoding();
    void damagedUtf16_readsTheRestAndWritesItBack_data();
    void damagedUtf16_readsTheRestAndWritesItBack();
    void save_replacesFileAndReportsFailure();
};

void IniFileTest::missingFile_readsAsEmpty()
{
    QTemporaryDir dir;
    // Starts as false, so the check below passes only if load() sets it: a file that is not there
    // counts as readable and empty, not as a failure.
    bool readable = false;
    const IniFile ini = IniFile::load(dir.filePath(u"MyIni.ini"_s), &readable);
    QVERIFY(readable);
    QVERIFY(!ini.contains(u"Size", u"Top"));
    QVERIFY(ini.value(u"Size", u"Top").isNull());
    QCOMPARE(ini.toBytes(), QByteArray());
}

void IniFileTest::value_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("value");

    // One text serves every row, and nearly each line is a case of its own. Left stands twice in
    // the section and its first value, 203, wins. The line ends are mixed on purpose: CR LF, LF
    // alone and CR alone.
    const QByteArray file = "Top=1\r\n"
                            "[Size]\r\n"
                            "  Left =  203  \r\n"
                            "Wh=\r\n"
                            "; Hh=5\r\n"
                            "Quoted=\" a \"\r\n"
                            "Half=\"abc\r\n"
                            "Url=http://x/?a=b\r\n"
                            "Left=999\r\n"
                            "[ LngCheck ]\n"
                            "rus=0\r"
                            "[Size]\r\n"
                            "Top=2\r\n";
    // Both lines with Top are out of reach: the first stands before any header, the other in the
    // second section called Size.
    QTest::newRow("key before any section is no key") << file << u"Size"_s << u"Top"_s << false << QString();
    QTest::newRow("blanks around key and value") << file << u"Size"_s << u"Left"_s << true << u"203"_s;
    QTest::newRow("names ignore case") << file << u"SIZE"_s << u"left"_s << true << u"203"_s;
    QTest::newRow("empty value is present") << file << u"Size"_s << u"Wh"_s << true << u""_s;
    QTest::newRow("comment is no key") << file << u"Size"_s << u"Hh"_s << false << QString();
    QTest::newRow("quotes stripped, inner blanks kept") << file << u"Size"_s << u"Quoted"_s << true << u" a "_s;
    QTest::newRow("unmatched quote kept") << file << u"Size"_s << u"Half"_s << true << u"\"abc"_s;
    QTest::newRow("value holds equals sign") << file << u"Size"_s << u"Url"_s << true << u"http://x/?a=b"_s;
    QTest::newRow("blanks in header, LF and CR line ends") << file << u"LngCheck"_s << u"Rus"_s << true << u"0"_s;
    QTest::newRow("second section of same name ignored") << file << u"Size"_s << u"Top"_s << false << QString();
    QTest::newRow("missing section") << file << u"Other"_s << u"Top"_s << false << QString();
}

void IniFileTest::value()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(bool, present);
    QFETCH(QString, value);

    const IniFile ini = IniFile::fromBytes(file);
    QCOMPARE(ini.contains(section, key), present);
    // QCOMPARE takes a null string and an empty one as equal, so a missing key has to be told from
    // an empty value by isNull().
    QCOMPARE(ini.value(section, key).isNull(), !present);
    QCOMPARE(ini.value(section, key), value);
}

void IniFileTest::setValue_keepsTheRestOfTheFile_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QList<Assignment>>("assignments");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("new file") << QByteArray()
                              << QList<Assignment>{{u"Size"_s, u"Top"_s, u"1"_s},
                                                   {u"Size"_s, u"Left"_s, u"2"_s},
                                                   {u"LngCheck"_s, u"OthText"_s, u""_s}}
                              << QByteArray("[Size]\r\nTop=1\r\nLeft=2\r\n[LngCheck]\r\nOthText=\r\n");

    // Only the changed line is written anew: it loses its blanks but keeps the file's TOP, and the
    // header stays [size] although the call says Size.
    QTest::newRow("value changed in place, file's spelling of key kept")
        << QByteArray("[size]\r\n  TOP = 5 \r\nLeft=7\r\n") << QList<Assignment>{{u"Size"_s, u"Top"_s, u"-8"_s}}
        << QByteArray("[size]\r\nTOP=-8\r\nLeft=7\r\n");

    // The comment is the section's last line, so the key goes below it. The blank line stays where
    // it was, between this section and the next.
    QTest::newRow("new key after the section's last line, before the blank line")
        << QByteArray("; settings\r\n[Size]\r\nTop=1\r\n; note\r\n\r\n[Other]\r\nA=1\r\n")
        << QList<Assignment>{{u"Size"_s, u"Wh"_s, u"900"_s}}
        << QByteArray("; settings\r\n[Size]\r\nTop=1\r\n; note\r\nWh=900\r\n\r\n[Other]\r\nA=1\r\n");

    QTest::newRow("new key in an empty section")
        << QByteArray("[Size]\r\n[Other]\r\n") << QList<Assignment>{{u"Size"_s, u"Top"_s, u"3"_s}}
        << QByteArray("[Size]\r\nTop=3\r\n[Other]\r\n");

    // The unfinished last line must be ended first, or the new header would run on from B=2. Added
    // line ends are CR LF even in a file that uses LF.
    QTest::newRow("new section after a last line without end, LF lines kept")
        << QByteArray("[Other]\nA=1\nB=2") << QList<Assignment>{{u"LngCheck"_s, u"Rus"_s, u"1"_s}}
        << QByteArray("[Other]\nA=1\nB=2\r\n[LngCheck]\r\nRus=1\r\n");

    // CR and LF each turn into a blank, which is why two stand before the bracket. Written as they
    // are, they would start a section named Size.
    QTest::newRow("line break in a value cannot make a line of its own")
        << QByteArray() << QList<Assignment>{{u"LngCheck"_s, u"OthText"_s, u"a\r\n[Size]"_s}}
        << QByteArray("[LngCheck]\r\nOthText=a  [Size]\r\n");

    // Reading trims blanks and one pair of quotes: such values are written quoted and read
    // back as they were.
    QTest::newRow("blanks and quotes at the ends are kept")
        << QByteArray()
        << QList<Assignment>{{u"LngCheck"_s, u"OthText"_s, u" ru"_s},
                             {u"LngCheck"_s, u"A"_s, u"ru\u00A0"_s},
                             {u"LngCheck"_s, u"B"_s, u"\"ru\""_s},
                             {u"LngCheck"_s, u"C"_s, u"a \"b\" c"_s}}
        << QByteArray("[LngCheck]\r\nOthText=\" ru\"\r\nA=\"ru\xA0\"\r\nB=\"\"ru\"\"\r\nC=a \"b\" c\r\n");
}

void IniFileTest::setValue_keepsTheRestOfTheFile()
{
    QFETCH(QByteArray, before);
    QFETCH(QList<Assignment>, assignments);
    QFETCH(QByteArray, after);

    IniFile ini = IniFile::fromBytes(before);
    for (const Assignment& assignment : assignments)
        ini.setValue(assignment.section, assignment.key, assignment.value);
    QCOMPARE(ini.toBytes(), after);
    for (const Assignment& assignment : assignments) {
        // Values with a line break are left out, since they are stored with blanks in its place
        // and do not read back as they were given.
        if (!assignment.value.contains(u'\n'))
            QCOMPARE(ini.value(assignment.section, assignment.key), assignment.value);
    }
}

// Every row gets the same new value in encoding(), and its after column holds that value in the
// encoding the file came in.
void IniFileTest::encoding_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("Windows-1251 without a byte-order mark")
        << QByteArray("[LngCheck]\r\nOthText=\xE4\xE5\xF3\r\n") << u"деу"_s
        << QByteArray("[LngCheck]\r\nOthText=\xE5\xED\xE3\r\n");
    QTest::newRow("UTF-8 with a byte-order mark stays UTF-8")
        << QByteArray("\xEF\xBB\xBF[LngCheck]\r\nOthText=\xD0\xB4\xD0\xB5\xD1\x83\r\n") << u"деу"_s
        << QByteArray("\xEF\xBB\xBF[LngCheck]\r\nOthText=\xD0\xB5\xD0\xBD\xD0\xB3\r\n");
    // The text is full of zero bytes. The _ba literal knows its length, whereas a QByteArray made
    // from a plain pointer would end at the first zero.
    QTest::newRow("UTF-16 LE with a byte-order mark, bytes as Notepad writes them")
        << "\xFF\xFE[\0L\0n\0g\0C\0h\0e\0c\0k\0]\0\r\0\n\0O\0t\0h\0T\0e\0x\0t\0=\0\x34\x04\x35\x04\x43\x04\r\0\n\0"_ba
        << u"деу"_s
        << "\xFF\xFE[\0L\0n\0g\0C\0h\0e\0c\0k\0]\0\r\0\n\0O\0t\0h\0T\0e\0x\0t\0=\0\x35\x04\x3D\x04\x33\x04\r\0\n\0"_ba;

    // A foreign section in Cyrillic, names included, must come back byte for byte.
    const QString foreign = u"[Каналы]\r\nИмя=Первый канал\r\n\r\n"_s;
    for (const QSysInfo::Endian order : {QSysInfo::LittleEndian, QSysInfo::BigEndian}) {
        // The value's own line ends with LF and the foreign ones with CR LF; each must come back
        // with the end it had.
        QTest::addRow("UTF-16 %s keeps a Cyrillic foreign section", order == QSysInfo::LittleEndian ? "LE" : "BE")
            << veltro::test::utf16(foreign + u"[LngCheck]\nOthText=деу\n"_s, order) << u"деу"_s
            << veltro::test::utf16(foreign + u"[LngCheck]\nOthText=енг\n"_s, order);
    }
    // The mark alone settles the encoding: the section added to the otherwise empty file is
    // written as UTF-16 too.
    QTest::newRow("UTF-16 LE mark only, the rest as new")
        << QByteArray("\xFF\xFE") << QString()
        << veltro::test::utf16(u"[LngCheck]\r\nOthText=енг\r\n", QSysInfo::LittleEndian);
}

void IniFileTest::encoding()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, read);
    QFETCH(QByteArray, after);

    IniFile ini = IniFile::fromBytes(before);
    QCOMPARE(ini.value(u"LngCheck", u"OthText"), read);
    ini.setValue(u"LngCheck", u"OthText", u"енг"_s);
    QCOMPARE(ini.toBytes(), after);
    // Reads the expected bytes back as well, so a row with a wrong after column cannot pass by
    // matching equally wrong output.
    QCOMPARE(IniFile::fromBytes(after).value(u"LngCheck", u"OthText"), u"енг"_s);
}

void IniFileTest::damagedUtf16_readsTheRestAndWritesItBack_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("foreign");
    QTest::addColumn<QByteArray>("after");

    // The foreign value comes last, so bytes added at the end of the file fall into it, while Top
    // lies ahead of the damage.
    const auto file = [](const QString& foreign, const QString& top, QSysInfo::Endian order) {
        return veltro::test::utf16(u"[Size]\r\nTop="_s + top + u"\r\n[Other]\r\nA="_s + foreign, order);
    };
    for (const QSysInfo::Endian order : {QSysInfo::LittleEndian, QSysInfo::BigEndian}) {
        const char* name = order == QSysInfo::LittleEndian ? "LE" : "BE";
        // The odd byte cannot be kept: it is read and written as a replacement character.
        QTest::addRow("odd byte at the end, %s", name)
            << file(u"b"_s, u"1"_s, order) + 'x' << u"b\uFFFD"_s << file(u"b\uFFFD"_s, u"2"_s, order);
        // The c keeps the two halves apart: side by side they would form a valid pair. Unlike the
        // odd byte, they are whole units and must come back unchanged.
        const QString unpaired = u"b"_s + QChar(0xD800) + u"c"_s + QChar(0xDC00);
        // Another section follows the damaged value, to show that reading goes on behind it.
        QTest::addRow("unpaired surrogates, %s", name)
            << file(unpaired + u"\r\n[X]\r\nB=2"_s, u"1"_s, order) << unpaired
            << file(unpaired + u"\r\n[X]\r\nB=2"_s, u"2"_s, order);
    }
}

void IniFileTest::damagedUtf16_readsTheRestAndWritesItBack()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, foreign);
    QFETCH(QByteArray, after);

    IniFile ini = IniFile::fromBytes(before);
    QCOMPARE(ini.value(u"Size", u"Top"), u"1"_s);
    QCOMPARE(ini.value(u"Other", u"A"), foreign);
    // The change is made in another section than the damage, so the damaged value is written back
    // without having been set.
    ini.setValue(u"Size", u"Top", u"2"_s);
    QCOMPARE(ini.toBytes(), after);
}

void IniFileTest::save_replacesFileAndReportsFailure()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"MyIni.ini"_s);
    IniFile ini = IniFile::load(path);
    ini.setValue(u"Size", u"Top", u"1"_s);
    ini.save(path);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[Size]\r\nTop=1\r\n"));
    // Nothing but the settings file may be left in the folder, such as a temporary file used while
    // saving.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"MyIni.ini"_s});

    // The tests run as root, whom file permissions do not stop: a folder that does not exist
    // is what makes the file unwritable here.
    const QString unwritable = dir.filePath(u"missing/MyIni.ini"_s);
    try {
        ini.save(unwritable);
        // Reached only if save() returns normally; the failure has to come as an exception.
        QFAIL("saving into a missing folder succeeded");
    } catch (const veltro::SettingsWriteError& error) {
        const QString text = QString::fromUtf8(error.what());
        QVERIFY2(text.startsWith(u"Unable to write to "_s + QDir::toNativeSeparators(unwritable) + u": "_s),
                 qPrintable(text));
        // "Unable to write to " has 19 characters and ": " has 2, which makes the 21. Anything
        // longer than that and the path means a reason was added.
        QVERIFY(text.size() > QDir::toNativeSeparators(unwritable).size() + 21); // and the system's reason
        QCOMPARE(error.path(), QDir::toNativeSeparators(unwritable));
    }
    // A failed save must not create the missing folder or leave a part of the file behind.
    QVERIFY(!QFile::exists(unwritable));
}

QTEST_GUILESS_MAIN(IniFileTest)
#include "IniFileTest.moc"
