/*
 * Checks the conversion between Windows-1251 bytes and text. The rule behind the tests is that
 * decoding loses nothing: each of the 256 byte values becomes a character of its own, so encoding
 * brings back the same bytes, even when they were UTF-8 read with the wrong page. Text the page
 * cannot hold turns into question marks, and the direct route to UTF-8 has to agree with decoding
 * first and encoding after.
 */
#include "text/Windows1251.h"

#include <QTest>

using namespace Qt::StringLiterals;
namespace cp1251 = veltro::cp1251;

namespace {

QByteArray allBytes()
{
    // The buffer may start uninitialised because the loop writes all 256 places. The counter is an
    // int, as an 8-bit one could never reach 256.
    QByteArray bytes(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        bytes[b] = char(b);
    return bytes;
}

} // namespace

class Windows1251Test : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyByte_roundTrips();
    void decode_data();
    void decode();
    void encode_data();
    void encode();
    void toUtf8_matchesToUnicode_data();
    void toUtf8_matchesToUnicode();
    void utf8ReadAs1251_reencodesToSameBytes();
};

void Windows1251Test::everyByte_roundTrips()
{
    const QByteArray bytes = allBytes();
    const QString text = cp1251::toUnicode(bytes);
    // Comes before the loop, which indexes text up to 255 and relies on this size.
    QCOMPARE(text.size(), 256);
    QCOMPARE(cp1251::fromUnicode(text), bytes);
    // No two bytes share a character, so the table is one to one.
    for (int b = 0; b < 256; ++b)
        QCOMPARE(text.indexOf(text.at(b)), b);
}

void Windows1251Test::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("ascii") << QByteArray("Hot Bird 13.0E") << u"Hot Bird 13.0E"_s;
    // Windows-1251 assigns no character to 0x98, so it passes through as U+0098; a question mark
    // here would lose the byte on the way back.
    QTest::newRow("undefined 0x98 kept") << QByteArray("\x98") << u"\u0098"_s;
    QTest::newRow("А..я") << QByteArray("\xC0\xDF\xE0\xFF") << u"АЯая"_s;
    QTest::newRow("Ё ё") << QByteArray("\xA8\xB8") << u"Ёё"_s;
    QTest::newRow("Ukrainian and Belarusian")
        << QByteArray("\xAA\xBA\xAF\xBF\xB2\xB3\xA5\xB4\xA1\xA2") << u"ЄєЇїІіҐґЎў"_s;
    QTest::newRow("punctuation") << QByteArray("\x88\x85\x96\x97\x99\xB9\xAB\xBB\xA0\xB0") << u"€…–—™№«»\u00A0°"_s;
    QTest::newRow("idet otkryto") << QByteArray("\xE8\xE4\xE5\xF2 \xEE\xF2\xEA\xF0\xFB\xF2\xEE") << u"идет открыто"_s;
    // Long enough to take the word-at-a-time paths, with the tail not a multiple of eight.
    QTest::newRow("mixed long") << QByteArray("<td>\xCF\xE5\xF0\xE2\xFB\xE9 \xEA\xE0\xED\xE0\xEB</td><td>rus</td>\x98!")
                                << u"<td>Первый канал</td><td>rus</td>\u0098!"_s;
    QTest::newRow("empty") << QByteArray() << QString();
}

void Windows1251Test::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(cp1251::toUnicode(bytes), text);
    QCOMPARE(cp1251::fromUnicode(text), bytes);
}

void Windows1251Test::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("Greek and CJK") << u"αβ 中"_s << QByteArray("?? ?");
    QTest::newRow("Latin-1 letters not in the page") << u"Zoë Ç"_s << QByteArray("Zo? ?");
    // A surrogate pair is two QChars but one character, so it gives a single question mark.
    QTest::newRow("pair is one character") << u"TV\U0001F4FA!"_s << QByteArray("TV?!");
    QTest::newRow("two pairs in a row") << u"\U0001F600\U0001F600"_s << QByteArray("??");
    // A high surrogate with no low one behind it uses up only itself; the letter a must not be
    // swallowed as its other half.
    QTest::newRow("lone high surrogate") << QString(QChar(0xD83D)) + u"ab"_s << QByteArray("?ab");
    QTest::newRow("lone low surrogate") << u"a"_s + QString(QChar(0xDCFA)) << QByteArray("a?");
    QTest::newRow("high at the end") << u"abcdefgh"_s + QString(QChar(0xD83D)) << QByteArray("abcdefgh?");
    QTest::newRow("U+0098 and U+00A0") << u"\u0098\u00A0"_s << QByteArray("\x98\xA0");
    // These sit next to letters the page does have, such as U+040C and U+0451, so a range test one
    // place too wide would show.
    QTest::newRow("Cyrillic neighbours outside the page") << u"\u040D\u0450\u0460"_s << QByteArray("???");
    QTest::newRow("question mark itself") << u"?"_s << QByteArray("?");
}

void Windows1251Test::encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(cp1251::fromUnicode(text), bytes);
}

void Windows1251Test::toUtf8_matchesToUnicode_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("all bytes") << allBytes();
    QByteArray page;
    // The number grows from one digit to two, which shifts where the later bytes fall; 0x88 takes
    // three bytes in UTF-8 and 0x98 two.
    for (int i = 0; i < 97; ++i)
        page += QByteArray("<tr><td>11766 H</td><td>\xCA\xE0\xED\xE0\xEB ") + QByteArray::number(i) + "\x88\x98</td>";
    QTest::newRow("page-like") << page;
    QTest::newRow("high bytes only") << allBytes().mid(128).repeated(3);
    QTest::newRow("one byte") << QByteArray("\xB9");
    QTest::newRow("empty") << QByteArray();
}

void Windows1251Test::toUtf8_matchesToUnicode()
{
    QFETCH(QByteArray, bytes);
    // Every start offset, so that the eight-byte paths meet every alignment and tail length.
    for (int offset = 0; offset < std::min<qsizetype>(bytes.size(), 9); ++offset) {
        const QByteArrayView view = QByteArrayView(bytes).sliced(offset);
        QCOMPARE(cp1251::toUtf8(view), cp1251::toUnicode(view).toUtf8());
    }
    // Covers the empty input, for which the loop above does not run at all.
    QCOMPARE(cp1251::toUtf8(bytes), cp1251::toUnicode(bytes).toUtf8());
}

void Windows1251Test::utf8ReadAs1251_reencodesToSameBytes()
{
    // "И" in UTF-8 is D0 98; 0x98 must survive a trip through the code page.
    const QByteArray utf8 = u"Индия TV"_s.toUtf8();
    // Makes sure the sample really contains the byte the test is about.
    QVERIFY(utf8.contains("\xD0\x98"));
    const QString misread = cp1251::toUnicode(utf8);
    QCOMPARE(cp1251::fromUnicode(misread), utf8);
    QCOMPARE(QString::fromUtf8(cp1251::fromUnicode(misread)), u"Индия TV"_s);
    QCOMPARE(cp1251::redecodeAsUtf8(misread), u"Индия TV"_s);
    // What the code page cannot hold did not come from the bytes and stays as it is.
    QCOMPARE(cp1251::redecodeAsUtf8(misread + u"ü\U0001F31F"_s), u"Индия TVü\U0001F31F"_s);
}

QTEST_GUILESS_MAIN(Windows1251Test)
#include "Windows1251Test.moc"
