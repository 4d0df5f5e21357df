/*
 * Checks how the bytes of a page become text: the encoding is detected from a leading byte order
 * mark, with Windows-1251 when there is none. Each data row goes through detectPageEncoding(),
 * decodePage() and pageToUtf8(), so the three have to agree on the same bytes. A separate test
 * covers broken UTF-8 behind a mark.
 */
#include "scan/PageText.h"

#include <QTest>

using namespace veltro;

class PageTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("expected");
        const QString text = QStringLiteral("<td>Привет</td>");
        QTest::newRow("utf-8 mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8() << int(PageEncoding::Utf8) << text;
        QByteArray le("\xFF\xFE", 2);
        QByteArray be("\xFE\xFF", 2);
        for (QChar c : text) {
            // Low byte first here, high byte first below: U+041F becomes 1F 04 in little endian
            // and 04 1F in big endian.
            le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
            be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        }
        QTest::newRow("utf-16 le mark") << le << int(PageEncoding::Utf16LittleEndian) << text;
        QTest::newRow("utf-16 be mark") << be << int(PageEncoding::Utf16BigEndian) << text;
        QTest::newRow("no mark is windows-1251")
            << QByteArray("<td>\xCF\xF0\xE8\xE2\xE5\xF2</td>") << int(PageEncoding::Windows1251) << text;
        // D0 98 would be one Cyrillic letter in UTF-8. Without a mark each byte stands alone: D0
        // is U+0420, and 98 passes through as U+0098.
        QTest::newRow("utf-8 without mark is windows-1251")
            << QByteArray("\xD0\x98") << int(PageEncoding::Windows1251) << QStringLiteral("\u0420\u0098");
        QTest::newRow("empty") << QByteArray() << int(PageEncoding::Windows1251) << QString();
        // Two of the three mark bytes are no mark, so both stay in the text as characters.
        QTest::newRow("half a mark") << QByteArray("\xEF\xBB") << int(PageEncoding::Windows1251)
                                     << QStringLiteral("\u043f\u00bb");
    }
    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        QFETCH(QString, expected);
        QCOMPARE(int(detectPageEncoding(bytes)), encoding);
        QCOMPARE(decodePage(bytes), expected);
        // The expected bytes hold no mark, so the mark of the input must not reach the output.
        QCOMPARE(pageToUtf8(bytes), expected.toUtf8());
    }

    void malformedUtf8AfterMark_becomesReplacementCharacter()
    {
        // The literal is split because a hex escape takes in all hex digits that follow; "\xFFb"
        // would be read as one escape.
        const QByteArray bytes("\xEF\xBB\xBF"
                               "a\xFF"
                               "b");
        QCOMPARE(decodePage(bytes), QStringLiteral("a\uFFFDb"));
        QCOMPARE(pageToUtf8(bytes), QStringLiteral("a\uFFFDb").toUtf8());
    }
};

QTEST_GUILESS_MAIN(PageTextTest)
#include "PageTextTest.moc"
