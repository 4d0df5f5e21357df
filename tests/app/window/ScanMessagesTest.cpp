// The counts a scan shows, with the plural the number asks for: Russian's three forms, or
// English's two from the catalogue.

#include "app/kit/ScanMessages.h"
#include "app/ui/QtTranslations.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Each data row gives two numbers, the expected text and the language. Only the first number bends
// the noun; the second is just put into the sentence.
class ScanMessagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void channelCounts_data();
    void channelCounts();
};

// The values in a row must follow the order of these columns, and the names must match those
// fetched in the test.
void ScanMessagesTest::channelCounts_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("english");

    QTest::newRow("0") << 0 << 0 << u"0 каналов, 0 на ваших языках"_s << false;
    QTest::newRow("1") << 1 << 1 << u"1 канал, 1 на ваших языках"_s << false;
    QTest::newRow("2") << 2 << 0 << u"2 канала, 0 на ваших языках"_s << false;
    QTest::newRow("4") << 4 << 3 << u"4 канала, 3 на ваших языках"_s << false;
    QTest::newRow("5") << 5 << 5 << u"5 каналов, 5 на ваших языках"_s << false;
    // 11 ends in 1 but takes the many form, while 21 below takes the singular: the last two digits
    // decide before the last one does.
    QTest::newRow("11 to 14 take the many form") << 11 << 1 << u"11 каналов, 1 на ваших языках"_s << false;
    QTest::newRow("14") << 14 << 0 << u"14 каналов, 0 на ваших языках"_s << false;
    QTest::newRow("21") << 21 << 2 << u"21 канал, 2 на ваших языках"_s << false;
    // 112 ends in 12, so it goes with 11 to 14 and not with 2.
    QTest::newRow("112") << 112 << 12 << u"112 каналов, 12 на ваших языках"_s << false;
    // Russian groups thousands with a no-break space, so the expected text needs U+00A0 and not a
    // plain space.
    QTest::newRow("thousands apart") << 3708 << 412 << u"3\u00A0708 каналов, 412 на ваших языках"_s << false;
    QTest::newRow("1 001") << 1001 << 1000 << u"1\u00A0001 канал, 1\u00A0000 на ваших языках"_s << false;
    QTest::newRow("en 0") << 0 << 0 << u"0 channels, 0 in your languages"_s << true;
    QTest::newRow("en 1") << 1 << 1 << u"1 channel, 1 in your languages"_s << true;
    QTest::newRow("en 2") << 2 << 1 << u"2 channels, 1 in your languages"_s << true;
    // Only 1 is singular in English, unlike the Russian 21.
    QTest::newRow("en 21") << 21 << 0 << u"21 channels, 0 in your languages"_s << true;
    QTest::newRow("en thousands apart") << 3709 << 2497 << u"3,709 channels, 2,497 in your languages"_s << true;
}

void ScanMessagesTest::channelCounts()
{
    QFETCH(int, rows);
    QFETCH(int, kept);
    QFETCH(QString, text);
    QFETCH(bool, english);
    // Must come before the text is built, and is held in a local so that it lasts until the
    // comparison is done.
    const auto translations =
        veltro::installTranslations(english ? veltro::WindowLanguage::English : veltro::WindowLanguage::Russian);
    QCOMPARE(veltro::scanMessages::channelCounts(rows, kept), text);
}

QTEST_GUILESS_MAIN(ScanMessagesTest)
#include "ScanMessagesTest.moc"
