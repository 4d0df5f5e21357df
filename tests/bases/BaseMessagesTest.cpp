/*
 * Compares the Russian message texts whole, character by character: the question asked before a
 * file is overwritten, three notices and the report after a comparison. The dated question and the
 * comparison report are data driven: a slot ending in _data fills the rows that the slot of the
 * same name fetches.
 */
#include "bases/BaseMessages.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace veltro;

class BaseMessagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void overwriteQuestion_usesTheLocalesShortDate_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("date");
        // Both rows stand for 5 January 2026. The expected texts differ in order, zeros and length
        // of year, so the test passes only if the format follows the locale handed in.
        QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << u"05.01.2026"_s;
        QTest::newRow("American") << QLocale(QLocale::English, QLocale::UnitedStates) << u"1/5/26"_s;
    }

    void overwriteQuestion_usesTheLocalesShortDate()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, date);
        QCOMPARE(overwriteQuestion(u"Amos 4.0°W"_s, QDate(2026, 1, 5), locale),
                 u"Файл для спутника Amos 4.0°W,\rсозданный "_s + date + u"г., уже существует.\rПерезаписать его?"_s);
    }

    void fixedTexts()
    {
        QCOMPARE(noScanMessage(), u"Вы не произвели сканирование каналов."_s);
        QCOMPARE(missingBaseMessage(u"Hot Bird 13.0°E"_s),
                 u"Для спутника Hot Bird 13.0°E нет более ранних записей.\r(отсутствует файл для сравнения)"_s);
        QCOMPARE(fileCreatedMessage(u"/opt/veltro/exsport.csv"_s), u"Создан файл:\r/opt/veltro/exsport.csv"_s);
    }

    void comparisonDone_data()
    {
        QTest::addColumn<int>("changes");
        QTest::addColumn<QString>("text");
        QTest::newRow("no change") << 0
                                   << u"Сравнение завершено.\r(сравнивался с датой: 05.01.2026г.)\r\r"
                                      u"Изменений не обнаружено."_s;
        // The count must appear in the last line, and the first line must end without the stop
        // that the zero case has.
        QTest::newRow("changes, no full stop on the first line")
            << 12 << u"Сравнение завершено\r(сравнивался с датой: 05.01.2026г.)\r\rНайдено 12 новых записей."_s;
    }

    void comparisonDone()
    {
        QFETCH(int, changes);
        QFETCH(QString, text);
        QCOMPARE(comparisonDoneMessage(changes, u"05.01.2026"_s), text);
    }
};

QTEST_GUILESS_MAIN(BaseMessagesTest)
#include "BaseMessagesTest.moc"
