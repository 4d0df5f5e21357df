/*
 * Pins down the order in which channels sort: CompareItems() compares one chosen cell of two rows
 * as text, code unit by code unit, and returns -1, 0 or 1. Each pair of texts is tried both ways
 * round, and a second test covers cells that a row lacks.
 */
#include "table/CompareItems.h"

#include <QTest>

using namespace Qt::StringLiterals;
using veltro::ChannelRow;
using veltro::CompareItems;

namespace {

ChannelRow rowWithCells(const QStringList& cells)
{
    ChannelRow row;
    row.cells = cells;
    return row;
}

} // namespace

class CompareItemsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void compare_data();
    void compare();
    void compare_usesOnlyTheSortCell();
};

void CompareItemsTest::compare_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("expected");

    QTest::newRow("digits, not numbers") << u"110"_s << u"40"_s << -1;
    QTest::newRow("capital before small") << u"Zoo"_s << u"apple"_s << -1;
    QTest::newRow("no case folding") << u"abc"_s << u"ABC"_s << 1;
    QTest::newRow("Latin before Cyrillic") << u"Россия"_s << u"Zoo"_s << 1;
    // Ё is U+0401 and А is U+0410, so this order differs from the alphabet's.
    QTest::newRow("Ё before А by code unit") << u"Ёлка"_s << u"Арена"_s << -1;
    QTest::newRow("prefix first") << u"rus"_s << u"rus ukr"_s << -1;
    QTest::newRow("empty before any") << QString() << u" "_s << -1;
    QTest::newRow("equal") << u"11766 H:DVB-S2"_s << u"11766 H:DVB-S2"_s << 0;
    QTest::newRow("both empty") << QString() << u""_s << 0;
    // By code unit a surrogate (D83D) is smaller than U+FFFD; by code point it would be larger.
    QTest::newRow("surrogate by code unit") << u"\U0001F4FA"_s << u"\uFFFD"_s << -1;
}

void CompareItemsTest::compare()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, expected);
    // The number cells differ on purpose: if they had a say, the pairs expected to be equal would
    // not give 0.
    const ChannelRow a = rowWithCells({u"9"_s, {}, first});
    const ChannelRow b = rowWithCells({u"1"_s, {}, second});
    QCOMPARE(CompareItems(a, b, veltro::NameCell), expected);
    // Swapping the rows must flip the sign, which a sort needs for a consistent order.
    QCOMPARE(CompareItems(b, a, veltro::NameCell), -expected);
}

void CompareItemsTest::compare_usesOnlyTheSortCell()
{
    const ChannelRow shortRow = rowWithCells({u"2"_s, u"B"_s});
    const ChannelRow longRow = rowWithCells({u"1"_s, u"A"_s, u"x"_s, u"rus"_s});
    QCOMPARE(CompareItems(shortRow, longRow, veltro::TransponderCell), 1);
    // A cell the row lacks reads as empty, also far past its end and for a bad index.
    QCOMPARE(CompareItems(shortRow, longRow, veltro::AudioCell), -1);
    // Neither row has such a cell, so two empty texts are compared and come out equal.
    QCOMPARE(CompareItems(shortRow, longRow, 255), 0);
    QCOMPARE(CompareItems(shortRow, longRow, -1), 0);
}

QTEST_GUILESS_MAIN(CompareItemsTest)
#include "CompareItemsTest.moc"
