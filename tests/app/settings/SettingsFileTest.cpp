/*
 * Checks how the window's place and the language choices are parsed from an ini file, read with
 * fallbacks and written back. The parsing tests call the two value parsers directly, while the
 * read and write tests go through real files in one temporary folder. Since those tests share a
 * single file name, each removes what an earlier row left before it sets up its own content.
 * Reading is compared by value and writing by the exact bytes of the whole file, so that encoding,
 * order, comments and foreign sections are covered too. The last test makes writing fail and
 * checks both the error and that nothing was changed.
 */
#include "app/settings/SettingsFile.h"
#include "fakes/Utf16Bytes.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;
using veltro::LanguageSettings;
using veltro::SettingsFile;
using veltro::StoredSettings;
using veltro::WindowPlacement;

namespace {

// The window's place as the platform holds it at start: the defaults of the four size keys.
constexpr WindowPlacement Current{116, 203, 866, 503};

// A file that cannot be opened gives the same empty result as an empty one. The rows of write()
// all expect some content, so there a missing file still fails the comparison.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// True only when every byte was accepted. The file is closed on return, so the caller can hand the
// path to SettingsFile at once.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Sets the two parts that these tests vary and leaves the rest of StoredSettings at its defaults,
// so the expected files hold only the sections "Size" and "LngCheck" besides what was there
// before.
StoredSettings settings(WindowPlacement placement, LanguageSettings languages)
{
    StoredSettings result;
    result.placement = placement;
    result.languages = std::move(languages);
    return result;
}

// The UTF-16 rows are made once for each of these, as the byte order must be recognised on reading
// and kept on writing.
const QSysInfo::Endian ByteOrders[] = {QSysInfo::LittleEndian, QSysInfo::BigEndian};

// Goes into the row names, which keeps the rows of the two byte orders apart in the test's output.
const char* byteOrderName(QSysInfo::Endian order)
{
    return order == QSysInfo::LittleEndian ? "LE" : "BE";
}

} // namespace

// Test data columns are stored by meta-type, so the types used in addColumn() and QFETCH() are
// declared here, outside any namespace as the macro requires.
Q_DECLARE_METATYPE(WindowPlacement)
Q_DECLARE_METATYPE(LanguageSettings)
Q_DECLARE_METATYPE(StoredSettings)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<QByteArray>)

class SettingsFileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parseIniInteger_data();
    void parseIniInteger();
    void parseIniBool_data();
    void parseIniBool();
    void read_data();
    void read();
    void write_data();
    void write();
    void write_roundTrips();
    void write_unwritableFile_throwsAndKeepsFile();

private:
    // Lives as long as the test object, so files outlast a single test function. The folder is
    // deleted with the object.
    QTemporaryDir m_dir;
};

void SettingsFileTest::parseIniInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<int>>("value");

    // Stands for text that is not an integer as a whole. The parser reports this instead of
    // returning 0, which lets a caller tell a bad value from a stored zero.
    const std::optional<int> none;
    QTest::newRow("decimal") << u"850"_s << std::optional(850);
    QTest::newRow("negative") << u"-8"_s << std::optional(-8);
    QTest::newRow("plus sign") << u"+8"_s << std::optional(8);
    QTest::newRow("blanks before") << u"  \t12"_s << std::optional(12);
    QTest::newRow("leading zeros") << u"007"_s << std::optional(7);
    // Hexadecimal digits may be of either case and follow "$", "x" or "0x": 1F is 1 * 16 + 15 =
    // 31.
    QTest::newRow("$ hex") << u"$1F"_s << std::optional(31);
    QTest::newRow("x hex") << u"x1f"_s << std::optional(31);
    QTest::newRow("X hex") << u"X1F"_s << std::optional(31);
    QTest::newRow("0x hex") << u"0x1F"_s << std::optional(31);
    QTest::newRow("0X hex") << u"0X1f"_s << std::optional(31);
    // The sign comes before the prefix and applies to the whole number: $10 is 16, so the result
    // is -16.
    QTest::newRow("sign before hex") << u"-$10"_s << std::optional(-16);
    QTest::newRow("largest") << u"2147483647"_s << std::optional(2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, and the minus would be
    // applied only after that literal. The smallest value has no positive counterpart, so a parser
    // that negates at the end needs a wider type.
    QTest::newRow("smallest") << u"-2147483648"_s << std::optional(-2147483647 - 1);
    QTest::newRow("hex largest") << u"$7FFFFFFF"_s << std::optional(2147483647);
    QTest::newRow("empty") << u""_s << none;
    QTest::newRow("blanks only") << u"  "_s << none;
    QTest::newRow("sign only") << u"-"_s << none;
    QTest::newRow("prefix only") << u"$"_s << none;
    QTest::newRow("0x only") << u"0x"_s << none;
    QTest::newRow("trailing garbage") << u"12abc"_s << none;
    // Blanks are skipped only in front of the number. After it they make the text invalid, like
    // any other trailing character.
    QTest::newRow("trailing blank") << u"12 "_s << none;
    QTest::newRow("blank after sign") << u"- 1"_s << none;
    // Without a prefix the digits are decimal, so "F" is trailing garbage and the leading 1 is not
    // taken.
    QTest::newRow("hex digit without prefix") << u"1F"_s << none;
    QTest::newRow("word") << u"abc"_s << none;
    QTest::newRow("fraction") << u"1.5"_s << none;
    QTest::newRow("too large") << u"2147483648"_s << none;
    QTest::newRow("too small") << u"-2147483649"_s << none;
    // Hexadecimal values are held to the range of int too: this must not wrap round to -1.
    QTest::newRow("hex too large") << u"$FFFFFFFF"_s << none;
    // With 23 digits this exceeds 64 bits as well, so summing up in a wider type and checking the
    // range only at the end would not be enough.
    QTest::newRow("very long") << u"99999999999999999999999"_s << none;
}

void SettingsFileTest::parseIniInteger()
{
    QFETCH(QString, text);
    QFETCH(std::optional<int>, value);
    QCOMPARE(veltro::parseIniInteger(text), value);
}

void SettingsFileTest::parseIniBool_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("value");

    QTest::newRow("1") << u"1"_s << false << true;
    QTest::newRow("0") << u"0"_s << true << false;
    // Any integer other than zero is true, negative ones included.
    QTest::newRow("2 is true") << u"2"_s << false << true;
    QTest::newRow("-1 is true") << u"-1"_s << false << true;
    // The text goes by the integer rules, prefixes included, so "$0" is a proper zero and
    // overrides the default of true.
    QTest::newRow("hex zero") << u"$0"_s << true << false;
    QTest::newRow("empty, default true") << u""_s << true << true;
    QTest::newRow("empty, default false") << u""_s << false << false;
    QTest::newRow("yes is no integer") << u"yes"_s << false << false;
    QTest::newRow("true is no integer") << u"true"_s << false << false;
    // Words are not understood, not even "false": the text is no integer, so the default decides
    // and the result is true.
    QTest::newRow("false is no integer") << u"false"_s << true << true;
}

void SettingsFileTest::parseIniBool()
{
    QFETCH(QString, text);
    QFETCH(bool, defaultValue);
    QFETCH(bool, value);
    QCOMPARE(veltro::parseIniBool(text, defaultValue), value);
}

void SettingsFileTest::read_data()
{
    // The optional separates "no file" from "a file of no bytes", which a plain QByteArray
    // compared by content could not.
    QTest::addColumn<std::optional<QByteArray>>("file");
    QTest::addColumn<WindowPlacement>("placement");
    QTest::addColumn<LanguageSettings>("languages");

    // What the languages are when nothing is stored. The rows that set only some of the keys show
    // it in full: Rus is on, the other three are off and the text is empty.
    const LanguageSettings defaults;
    QTest::newRow("no file") << std::optional<QByteArray>() << Current << defaults;
    QTest::newRow("empty file") << std::optional(QByteArray()) << Current << defaults;
    QTest::newRow("Rus=0, Ukr=1") << std::optional(QByteArray("[LngCheck]\r\nRus=0\r\nUkr=1\r\n")) << Current
                                  << LanguageSettings{false, true, false, false, {}};
    QTest::newRow("Oth=1, OthText=deu") << std::optional(QByteArray("[LngCheck]\r\nOth=1\r\nOthText=deu\r\n"))
                                        << Current << LanguageSettings{true, false, false, true, u"deu"_s};
    // The window raises these to its minimum size; the file gives them as stored.
    QTest::newRow("Wh=100, Hh=100") << std::optional(QByteArray("[Size]\r\nWh=100\r\nHh=100\r\n"))
                                    << WindowPlacement{116, 203, 100, 100} << defaults;
    // Each key falls back on its own. "abc" is no integer, so the top stays 116 from Current,
    // while $400 gives 4 * 256 = 1024 and the blank before 600 is skipped.
    QTest::newRow("Top=abc gives the current top, others read")
        << std::optional(QByteArray("[Size]\r\nTop=abc\r\nLeft=-8\r\nWh=$400\r\nHh= 600\r\n"))
        << WindowPlacement{116, -8, 1024, 600} << defaults;
    QTest::newRow("Rus= empty is true") << std::optional(QByteArray("[LngCheck]\r\nRus=\r\n")) << Current << defaults;
    // "yes" stands in two keys with different defaults, so it reads as true for Rus and as false
    // for Oth. That shows it is ignored rather than interpreted.
    QTest::newRow("2 and -1 are true, yes is the default")
        << std::optional(QByteArray("[LngCheck]\r\nRus=yes\r\nUkr=2\r\nBel=-1\r\nOth=yes\r\n")) << Current
        << LanguageSettings{true, true, true, false, {}};
    // The leading 12 is not used: the value is refused as a whole and the width stays 866.
    QTest::newRow("12abc is the default") << std::optional(QByteArray("[Size]\r\nWh=12abc\r\n")) << Current << defaults;
    // Sections and keys are matched without regard to case, and the quotes round a value are not
    // part of it.
    QTest::newRow("names ignore case, quoted values")
        << std::optional(QByteArray("[size]\r\nTOP=\"5\"\r\n[lngcheck]\r\nrus=\"0\"\r\nothtext=\"eng\"\r\n"))
        << WindowPlacement{5, 203, 866, 503} << LanguageSettings{false, false, false, false, u"eng"_s};
    QTest::newRow("OthText longer than three kept as stored")
        << std::optional(QByteArray("[LngCheck]\r\nOthText=deutsch\r\n")) << Current
        << LanguageSettings{true, false, false, false, u"deutsch"_s};
    // Of 3000 letters the first 2047 are kept: a longer value is cut, not refused.
    QTest::newRow("OthText cut at 2047") << std::optional(QByteArray("[LngCheck]\r\nOthText=") + QByteArray(3000, 'a') +
                                                          "\r\n")
                                         << Current << LanguageSettings{true, false, false, false, QString(2047, u'a')};
    // These three bytes are not valid UTF-8. In a file without a byte-order mark they are taken as
    // Windows-1251.
    QTest::newRow("OthText in Windows-1251") << std::optional(QByteArray("[LngCheck]\r\nOthText=\xF0\xF3\xF1\r\n"))
                                             << Current << LanguageSettings{true, false, false, false, u"рус"_s};
    QTest::newRow("keys in a foreign section are not ours")
        << std::optional(QByteArray("[Other]\r\nTop=1\r\nRus=0\r\n")) << Current << defaults;

    // The foreign section holds a key "Rus" of its own and has a Cyrillic name, so the row depends
    // on section names being decoded and kept apart.
    const QString unicodeFile = u"[Size]\r\nTop=-8\r\nLeft=40\r\nWh=1000\r\nHh=700\r\n"
                                u"[Каналы]\r\nRus=0\r\n"
                                u"[LngCheck]\r\nRus=0\r\nUkr=1\r\nOth=1\r\nOthText=рус\r\n"_s;
    for (const QSysInfo::Endian order : ByteOrders) {
        QTest::addRow("UTF-16 %s with a byte-order mark", byteOrderName(order))
            << std::optional(veltro::test::utf16(unicodeFile, order)) << WindowPlacement{-8, 40, 1000, 700}
            << LanguageSettings{false, true, false, true, u"рус"_s};
        // The single '\n' byte is half a UTF-16 unit. It becomes U+FFFD at the end of the last
        // value, which has no line end of its own, and everything before it is read as usual.
        QTest::addRow("UTF-16 %s of odd length: what comes before the odd byte", byteOrderName(order))
            << std::optional(veltro::test::utf16(u"[LngCheck]\r\nUkr=1\r\nOthText=deu"_s, order) + '\n') << Current
            << LanguageSettings{true, true, false, false, u"deu\uFFFD"_s};
    }
}

void SettingsFileTest::read()
{
    QFETCH(std::optional<QByteArray>, file);
    QFETCH(WindowPlacement, placement);
    QFETCH(LanguageSettings, languages);

    const QString path = m_dir.filePath(u"MyIni.ini"_s);
    // Rows share the path, so a row without a file would otherwise read what an earlier one left.
    QFile::remove(path);
    if (file)
        QVERIFY(writeAll(path, *file));

    // Current supplies each size key that is missing or unreadable; the language defaults need no
    // argument.
    const StoredSettings stored = SettingsFile(path).read(Current);
    // Compared member by member, so that a failure names the member and prints both of its values.
    QCOMPARE(stored.placement.top, placement.top);
    QCOMPARE(stored.placement.left, placement.left);
    QCOMPARE(stored.placement.width, placement.width);
    QCOMPARE(stored.placement.height, placement.height);
    QCOMPARE(stored.languages.rus, languages.rus);
    QCOMPARE(stored.languages.ukr, languages.ukr);
    QCOMPARE(stored.languages.bel, languages.bel);
    QCOMPARE(stored.languages.oth, languages.oth);
    QCOMPARE(stored.languages.otherText, languages.otherText);
}

void SettingsFileTest::write_data()
{
    QTest::addColumn<std::optional<QByteArray>>("before");
    QTest::addColumn<StoredSettings>("stored");
    QTest::addColumn<QByteArray>("after");

    // The order of keys in a fresh file is fixed here. Flags are written as 1 or 0, and an empty
    // text still gets its key.
    QTest::newRow("new file: all nine keys in order")
        << std::optional<QByteArray>() << settings({116, 203, 866, 503}, {true, false, false, false, {}})
        << QByteArray("[Size]\r\nTop=116\r\nLeft=203\r\nWh=866\r\nHh=503\r\n"
                      "[LngCheck]\r\nRus=1\r\nUkr=0\r\nBel=0\r\nOth=0\r\nOthText=\r\n");

    // The text is written even though Oth is off, so clearing the flag does not lose what the user
    // typed.
    QTest::newRow("negative place, cleared Oth with text")
        << std::optional<QByteArray>() << settings({-8, -1200, 587, 347}, {false, true, true, false, u"deu"_s})
        << QByteArray("[Size]\r\nTop=-8\r\nLeft=-1200\r\nWh=587\r\nHh=347\r\n"
                      "[LngCheck]\r\nRus=0\r\nUkr=1\r\nBel=1\r\nOth=0\r\nOthText=deu\r\n");

    // Sections and keys already there keep their place and spelling, as "[size]" and "hh" show.
    // Missing keys follow the last key of their section, before the blank line that ends it: Rus,
    // Ukr and Oth go after Bel, in the order of a new file. The Cyrillic text is written as
    // Windows-1251, because the file has no byte-order mark.
    QTest::newRow("foreign sections and comments stay, values change in place, keys appended")
        << std::optional(QByteArray("; written by hand\r\n"
                                    "[Before]\r\nA=1\r\n\r\n"
                                    "[LngCheck]\r\nOthText=eng\r\n; keep me\r\nBel=1\r\n\r\n"
                                    "[size]\r\nhh=1\r\nTop=abc\r\n"
                                    "[After]\r\nB=2\r\n"))
        << settings({10, 20, 900, 600}, {true, false, false, true, u"рус"_s})
        << QByteArray("; written by hand\r\n"
                      "[Before]\r\nA=1\r\n\r\n"
                      "[LngCheck]\r\nOthText=\xF0\xF3\xF1\r\n; keep me\r\nBel=0\r\nRus=1\r\nUkr=0\r\nOth=1\r\n\r\n"
                      "[size]\r\nhh=600\r\nTop=10\r\nLeft=20\r\nWh=900\r\n"
                      "[After]\r\nB=2\r\n");

    // The same text takes six bytes here instead of three: the mark at the start decides the
    // encoding of added lines as well, and the mark itself is kept.
    QTest::newRow("UTF-8 file with a byte-order mark stays UTF-8")
        << std::optional(QByteArray("\xEF\xBB\xBF[Size]\r\nTop=1\r\nLeft=2\r\nWh=3\r\nHh=4\r\n"))
        << settings({1, 2, 3, 4}, {true, false, false, true, u"рус"_s})
        << QByteArray("\xEF\xBB\xBF[Size]\r\nTop=1\r\nLeft=2\r\nWh=3\r\nHh=4\r\n"
                      "[LngCheck]\r\nRus=1\r\nUkr=0\r\nBel=0\r\nOth=1\r\nOthText=\xD1\x80\xD1\x83\xD1\x81\r\n");

    // Windows-1251 lines appended to such a file would leave it in two encodings, with a
    // second "Size" section that nothing reads.
    for (const QSysInfo::Endian order : ByteOrders) {
        // Rus and OthText change on their own lines and the three missing keys are appended behind
        // them. The foreign section with its Cyrillic name and key must come through the decoding
        // and encoding unchanged.
        QTest::addRow("UTF-16 %s stays UTF-16 of that byte order, sections kept in place", byteOrderName(order))
            << std::optional(veltro::test::utf16(u"[Size]\r\nTop=1\r\nLeft=2\r\nWh=3\r\nHh=4\r\n"
                                                 u"[Каналы]\r\nИмя=Первый\r\n"
                                                 u"[LngCheck]\r\nRus=0\r\nOthText=deu\r\n"_s,
                                                 order))
            << settings({10, 20, 900, 600}, {true, false, true, true, u"рус"_s})
            << veltro::test::utf16(u"[Size]\r\nTop=10\r\nLeft=20\r\nWh=900\r\nHh=600\r\n"
                                   u"[Каналы]\r\nИмя=Первый\r\n"
                                   u"[LngCheck]\r\nRus=1\r\nOthText=рус\r\nUkr=0\r\nBel=1\r\nOth=1\r\n"_s,
                                   order);
    }
}

void SettingsFileTest::write()
{
    QFETCH(std::optional<QByteArray>, before);
    QFETCH(StoredSettings, stored);
    QFETCH(QByteArray, after);

    const QString path = m_dir.filePath(u"MyIni.ini"_s);
    // The second row starts without a file as well; without this it would update the first row's
    // file rather than create one.
    QFile::remove(path);
    if (before)
        QVERIFY(writeAll(path, *before));

    SettingsFile(path).write(stored);
    QCOMPARE(readAll(path), after);
}

void SettingsFileTest::write_roundTrips()
{
    const QString path = m_dir.filePath(u"MyIni.ini"_s);
    QFile::remove(path);
    const SettingsFile file(path);
    QCOMPARE(file.path(), path);
    QCOMPARE(SettingsFile::fileName(), u"MyIni.ini"_s);

    // Every value checked below differs from its fallback, in Current or in the language defaults,
    // so a key that was not written or not found cannot pass unnoticed.
    file.write(settings({-8, 40, 1000, 700}, {false, false, true, false, u"ita"_s}));
    const StoredSettings stored = file.read(Current);
    QCOMPARE(stored.placement.top, -8);
    QCOMPARE(stored.placement.left, 40);
    QCOMPARE(stored.placement.width, 1000);
    QCOMPARE(stored.placement.height, 700);
    QVERIFY(!stored.languages.rus);
    QVERIFY(stored.languages.bel);
    QVERIFY(!stored.languages.oth);
    QCOMPARE(stored.languages.otherText, u"ita"_s);
}

void SettingsFileTest::write_unwritableFile_throwsAndKeepsFile()
{
    // The tests run as root, whom file permissions do not stop. A folder that is in fact a
    // file, and a folder that does not exist, are what make the settings unwritable here.
    const QString notAFolder = m_dir.filePath(u"program"_s);
    // A plain file under this name makes any path below it impossible to open, whoever runs the
    // test.
    QVERIFY(writeAll(notAFolder, "not a folder"));
    const QStringList paths = {notAFolder + u"/MyIni.ini"_s, m_dir.filePath(u"missing/MyIni.ini"_s)};

    for (const QString& path : paths) {
        try {
            SettingsFile(path).write(settings(Current, {}));
            // Reached only when write() returned without throwing.
            QFAIL("writing succeeded");
        } catch (const veltro::SettingsWriteError& error) {
            // The system's reason follows the file's name.
            const QString text = QString::fromUtf8(error.what());
            // Only the part up to the colon is compared, since the reason after it comes from the
            // system and differs between platforms.
            QVERIFY2(text.startsWith(u"Unable to write to "_s + QDir::toNativeSeparators(path) + u": "_s),
                     qPrintable(text));
        }
    }
    QCOMPARE(readAll(notAFolder), QByteArray("not a folder"));
    // Writing does not create the missing folder on its way to failing.
    QVERIFY(!QFileInfo::exists(m_dir.filePath(u"missing"_s)));

    // A file that lies where nobody may write, root included, stays as it was.
    const QString readOnlyFile = u"/proc/version"_s;
    // The checks above have already run by now, so a system without this file skips only the last
    // part.
    if (!QFileInfo::exists(readOnlyFile))
        QSKIP("no /proc on this system");
    // Taken before the attempt, as the content differs from machine to machine.
    const QByteArray original = readAll(readOnlyFile);
    // Passes only for this exception type or one derived from it; a silent return fails the test.
    QVERIFY_THROWS_EXCEPTION(veltro::SettingsWriteError, SettingsFile(readOnlyFile).write(settings(Current, {})));
    QCOMPARE(readAll(readOnlyFile), original);
}

QTEST_GUILESS_MAIN(SettingsFileTest)
#include "SettingsFileTest.moc"
