/*
 * Tests the two text rules that decide whether a channel's audio matches the chosen languages.
 * FlattenLines() joins the lines of a cell with colons, and CheckLang() looks in text of that form
 * for the three-letter code of a ticked language. The two are tested apart, so the CheckLang()
 * rows write the colons themselves. Each data row names its ticked boxes by letters, which the
 * test turns into a FakeLanguageChoice.
 */
#include "scan/LanguageFilter.h"
#include "fakes/FakeLanguageChoice.h"
#include "text/LineRules.h"

#include <QTest>

using namespace veltro;

class LanguageFilterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void flattenLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("one line") << "abc"
                                  << "abc";
        QTest::newRow("three lines") << "A\r\nB\r\nC"
                                     << "A:B:C";
        // CR becomes the colon and LF is dropped, each on its own. That is why a CR LF pair gives
        // one colon and not two.
        QTest::newRow("lone LF vanishes") << "a\nb"
                                          << "ab";
        QTest::newRow("lone CR becomes colon") << "a\rb"
                                               << "a:b";
        QTest::newRow("trailing break") << "a\r\n"
                                        << "a:";
        // A colon already in the text stays, so afterwards it can't be told from a line break.
        QTest::newRow("other characters kept") << "a\tb\u00a0c:"
                                               << "a\tb\u00a0c:";
    }
    void flattenLines()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(FlattenLines(text), expected);
    }

    void checkLang_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ticked"); // letters: r u b o
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("expected");
        QTest::newRow("rus ticked") << "rus"
                                    << "r"
                                    << "" << true;
        // The windows are "eng", "ng:", "g:r", ":ru" and "rus"; the last one matches.
        QTest::newRow("second line") << "eng:rus"
                                     << "r"
                                     << "" << true;
        // The match starts at index 2 of 5, the last place where three characters fit. A search
        // that stopped one short would miss it.
        QTest::newRow("at the very end") << "xxrus"
                                         << "r"
                                         << "" << true;
        QTest::newRow("case kept Rus") << "Rus"
                                       << "r"
                                       << "" << false;
        QTest::newRow("case kept RUS") << "RUS"
                                       << "r"
                                       << "" << false;
        QTest::newRow("rus not ticked") << "rus"
                                        << "ub"
                                        << "" << false;
        QTest::newRow("ukr") << "eng:ukr"
                             << "u"
                             << "" << true;
        QTest::newRow("bel") << "bel"
                             << "b"
                             << "" << true;
        QTest::newRow("other matches rus") << "rus"
                                           << "o"
                                           << "rus" << true;
        // The typed code is compared as it stands and is not put into small letters first.
        QTest::newRow("other code as typed") << "deu"
                                             << "o"
                                             << "Deu" << false;
        QTest::newRow("other empty never matches") << "deu"
                                                   << "o"
                                                   << "" << false;
        // A code shorter than the three-character window can't match, even where the text starts
        // with it.
        QTest::newRow("other too short") << "deu"
                                         << "o"
                                         << "de" << false;
        QTest::newRow("other not ticked") << "deu"
                                          << "r"
                                          << "deu" << false;
        // The text equals the typed code, yet two characters don't fill a window, so nothing is
        // compared.
        QTest::newRow("shorter than a window") << "ru"
                                               << "rubo"
                                               << "ru" << false;
        QTest::newRow("empty") << ""
                               << "rubo"
                               << "" << false;
        // The windows are "ru:" and "u:s". The break is a character like the others and is not
        // skipped to form "rus".
        QTest::newRow("window does not straddle a break") << "ru:s"
                                                          << "r"
                                                          << "" << false;
        // The other side of the same rule: a typed code may hold a colon and then matches across a
        // line break.
        QTest::newRow("window straddles a colon") << "u:s"
                                                  << "o"
                                                  << "u:s" << true;
    }
    void checkLang()
    {
        QFETCH(QString, text);
        QFETCH(QString, ticked);
        QFETCH(QString, code);
        QFETCH(bool, expected);
        test::FakeLanguageChoice choice;
        choice.rus = ticked.contains(u'r');
        choice.ukr = ticked.contains(u'u');
        choice.bel = ticked.contains(u'b');
        choice.other = ticked.contains(u'o');
        choice.code = code;
        QCOMPARE(CheckLang(text, choice), expected);
    }
};

QTEST_GUILESS_MAIN(LanguageFilterTest)
#include "LanguageFilterTest.moc"
