/*
 * Checks HasCode and ProviderFilter::passes against tables of cases. QtTest calls the _data
 * function first, then the test function of the same name once per row, which fetches the columns
 * by name and compares one result. A new case is therefore just a new row, while a renamed or
 * retyped column must change in both functions.
 */
#include "bases/ProviderFilter.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace veltro;

class ProviderFilterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hasCode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("found");

        QTest::newRow("whole text") << u"NTV"_s << u"NTV"_s << true;
        QTest::newRow("inside a longer word") << u"12226:L:DVB-S:NTVPlus:27500"_s << u"NTV"_s << true;
        // "Tri" starts at index 2 of five characters, the last place where it fits; a search that
        // stops one position early would miss it.
        QTest::newRow("at the very end") << u"xxTri"_s << u"Tri"_s << true;
        QTest::newRow("lower case does not match") << u"12226:L:ntv+"_s << u"NTV"_s << false;
        QTest::newRow("the code in lower case does not match") << u"NTV"_s << u"ntv"_s << false;
        QTest::newRow("shorter than three") << u"NT"_s << u"NTV"_s << false;
        QTest::newRow("empty") << QString() << u"Tri"_s << false;
        QTest::newRow("split by a colon") << u"NT:V"_s << u"NTV"_s << false;
    }

    void hasCode()
    {
        QFETCH(QString, text);
        QFETCH(QString, code);
        QFETCH(bool, found);
        QCOMPARE(HasCode(text, code), found);
    }

    void filter_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("ntv");
        QTest::addColumn<bool>("tri");
        QTest::addColumn<QString>("transponder");
        QTest::addColumn<bool>("passes");

        QTest::newRow("off passes everything") << false << false << false << u"12226:L"_s << true;
        QTest::newRow("off ignores the provider boxes") << false << true << false << u"12226:L"_s << true;
        // The text holds both codes, so only the unticked boxes can make this fail.
        QTest::newRow("on with no provider box passes nothing") << true << false << false << u"NTV Tri"_s << false;
        QTest::newRow("NTV ticked, NTV found") << true << true << false << u"12226:NTV+"_s << true;
        QTest::newRow("NTV ticked, only Tri found") << true << true << false << u"12226:Tricolor"_s << false;
        QTest::newRow("Tri ticked, Tri found") << true << false << true << u"12226:Tricolor"_s << true;
        QTest::newRow("both ticked, either found") << true << true << true << u"NTV"_s << true;
        // Both names are there in lower case, so this row also ties the filter to the
        // case-sensitive match.
        QTest::newRow("both ticked, neither found") << true << true << true << u"ntv tri"_s << false;
    }

    void filter()
    {
        QFETCH(bool, on);
        QFETCH(bool, ntv);
        QFETCH(bool, tri);
        QFETCH(QString, transponder);
        QFETCH(bool, passes);
        // The outer parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((ProviderFilter{on, ntv, tri}.passes(transponder)), passes);
    }
};

QTEST_GUILESS_MAIN(ProviderFilterTest)
#include "ProviderFilterTest.moc"
