/*
 * Feeds small HTML pages, built in place or read from fixture files, to a ChartParser and compares
 * what lands in the channel table. A page goes in through parse(), the parser writes accepted
 * channels to the shared m_table, and tableRows() turns them back into text that can be compared.
 * The language choice decides which channels get through, so init() empties the table and ticks
 * only Russian before every test row. Tests that look at slices, signals or state kept between
 * pages drive a parser of their own instead of calling parse().
 */
#include "scan/ChartParser.h"
#include "fakes/FakeLanguageChoice.h"
#include "table/ChannelTableModel.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace veltro;

namespace {

// Ends the whole run when the file can't be opened. An empty page instead would give no rows and
// could look like a parsing error.
QByteArray fixture(const QString& name)
{
    QFile file(QStringLiteral(VELTRO_TEST_DATA "/scan/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

QByteArray withChannels(const QByteArray& rows)
{
    return "<html><body><table>" + rows + "</table></body></html>";
}

// Five cells make a transponder row, with its text in the second. The parser drops the first three
// characters of that text, so "Tp X" shows in the table as "X".
QByteArray transponderRow(const QByteArray& text)
{
    return "<tr><td>pos</td><td>" + text + "</td><td></td><td></td><td></td></tr>";
}

// Eleven cells make a channel row: name, kind and coding at indexes 2 to 4, video at 8 and audio
// at 9. The default coding "FTA" comes out in the table as "идет открыто".
QByteArray channelRow(const QByteArray& name, const QByteArray& audio, const QByteArray& kind = "TV",
                      const QByteArray& coding = "FTA")
{
    return "<tr><td></td><td>1</td><td>" + name + "</td><td>" + kind + "</td><td>" + coding +
           "</td><td></td><td></td><td></td><td>MPEG-2</td><td>" + audio + "</td><td></td></tr>";
}

// Number, transponder, name, audio, video and coding cells of every row, "|"-joined.
QStringList tableRows(const ChannelTableModel& table)
{
    QStringList rows;
    for (int i = 0; i < table.count(); ++i)
        rows.append(table.row(i).cells.join(u'|'));
    return rows;
}

} // namespace

class ChartParserTest : public QObject
{
    Q_OBJECT

private:
    // Each call makes a new parser, so no transponder carries over from an earlier call. The table
    // does persist: the result also lists rows that were there before.
    QStringList parse(const QByteArray& page)
    {
        ChartParser parser(m_table, m_languages);
        ParseChartPage(parser, page);
        return tableRows(m_table);
    }

    ChannelTableModel m_table;
    test::FakeLanguageChoice m_languages;

private Q_SLOTS:
    void init()
    {
        // QTest runs all tests on one object and calls init() before each data row, so rows and
        // ticked boxes would otherwise leak from one test into the next.
        m_table.clear();
        m_languages = {};
        m_languages.rus = true;
    }

    void chartRows_becomeTableRows()
    {
        const QStringList rows = parse(fixture(QStringLiteral("basic-chart.html")));
        // "R" radio is dropped, "r" and "R" with a no-break blank are not; Rus/RUS and "ru s" do not pass.
        QCOMPARE(rows, (QStringList{
                           QStringLiteral("1|11727:H:DVB-S2|First|eng:rus|MPEG-2|идет открыто"),
                           QStringLiteral("2|11727:H:DVB-S2|Second|rus|H.264\r\nHD|fta"),
                           QStringLiteral("3|11727:H:DVB-S2|Third|xxrus|HEVC|Irdeto:Conax"),
                       }));
        QCOMPARE(m_table.row(0).picture(NameCell), CellPicture::Television);
        QCOMPARE(m_table.row(0).picture(CodingCell), CellPicture::FreeToAir);
        // This row's coding is "fta" in small letters. Only the exact "FTA" counts as free to air,
        // so the text stays as it is and the cell gets the encrypted picture.
        QCOMPARE(m_table.row(1).picture(CodingCell), CellPicture::Encrypted);
        QCOMPARE(m_table.row(2).picture(CodingCell), CellPicture::Encrypted);
        QVERIFY(m_table.row(0).mark.isEmpty());
        QCOMPARE(m_table.row(0).cells.size(), 6);
    }

    void rowShapes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("expected");
        // Both channels expect the transponder "Inner": the last one met in document order
        // applies, whichever table holds it.
        QTest::newRow("nested tables are read in document order")
            << "nested-tables.html"
            << QStringList{QStringLiteral("1|Inner|Nested|rus|MPEG-2|идет открыто"),
                           QStringLiteral("2|Inner|Outer|rus|MPEG-2|идет открыто")};
        QTest::newRow("rows of 4 and 6 to 10 cells change nothing")
            << "row-sizes.html" << QStringList{QStringLiteral("1|First|Kept|rus|MPEG-2|идет открыто")};
        // A channel met before any transponder is still added, with an empty transponder cell.
        QTest::newRow("channel before any transponder")
            << "channel-before-transponder.html"
            << QStringList{QStringLiteral("1||Early|rus|MPEG-2|идет открыто"),
                           QStringLiteral("2|Late|Later|rus|MPEG-2|идет открыто")};
        QTest::newRow("second of two transponder rows counts; three characters give nothing")
            << "two-transponder-rows.html"
            << QStringList{QStringLiteral("1|Two|Channel|rus|MPEG-2|идет открыто"),
                           QStringLiteral("2||Bare|rus|MPEG-2|идет открыто")};
        QTest::newRow("page without rows") << "no-rows.html" << QStringList{};
    }
    void rowShapes()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, expected);
        QCOMPARE(parse(fixture(file)), expected);
    }

    void transponderText_dropsThreeCharactersBeforeFlattening_data()
    {
        QTest::addColumn<QByteArray>("cell");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QByteArray("abcdef") << "def";
        QTest::newRow("exactly three") << QByteArray("abc") << "";
        // A <br> reads as CR LF. Dropping "abc" leaves "\r\nA\r\nB"; flattening then turns each CR
        // into a colon and removes each LF, which gives ":A:B".
        QTest::newRow("first line of three, its break kept") << QByteArray("abc<br>A<br>B") << ":A:B";
        // Here the three characters are "1", CR and LF, so no colon is left in front: "A:B".
        QTest::newRow("CR LF among the three") << QByteArray("1<br>A<br>B") << "A:B";
        // Dropping "ab" and CR leaves a lone LF at the start, and flattening removes it.
        QTest::newRow("CR among the three, its LF dropped") << QByteArray("ab<br>A<br>B") << "A:B";
        QTest::newRow("fewer than three") << QByteArray("ab") << "";
    }
    void transponderText_dropsThreeCharactersBeforeFlattening()
    {
        QFETCH(QByteArray, cell);
        QFETCH(QString, expected);
        // A transponder adds no row by itself, so a channel has to follow it for its text to show.
        const QStringList rows = parse(withChannels(transponderRow(cell) + channelRow("N", "rus")));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().section(u'|', 1, 1), expected);
    }

    void otherLanguage_followsTheBoxAndCode_data()
    {
        QTest::addColumn<bool>("other");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("accepted");
        QTest::newRow("code rus stands in for the rus box") << true << "rus" << 1;
        QTest::newRow("empty code accepts nothing") << true << "" << 0;
        QTest::newRow("short code accepts nothing") << true << "ru" << 0;
        QTest::newRow("box cleared") << false << "rus" << 0;
    }
    void otherLanguage_followsTheBoxAndCode()
    {
        QFETCH(bool, other);
        QFETCH(QString, code);
        QFETCH(int, accepted);
        // With the Russian box cleared, only the box for another language and its code can let the
        // "rus" channel through.
        m_languages.rus = false;
        m_languages.other = other;
        m_languages.code = code;
        QCOMPARE(parse(withChannels(transponderRow("Tp X") + channelRow("N", "rus"))).size(), accepted);
    }

    void namesOfUtf8Pages_readBackAsThePageHasThem_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("no mark: read as Windows-1251, name re-decoded") << "utf8-without-mark.html";
        QTest::newRow("utf-8 mark: name kept") << "utf8-with-mark.html";
    }
    void namesOfUtf8Pages_readBackAsThePageHasThem()
    {
        QFETCH(QString, file);
        parse(fixture(file));
        QCOMPARE(m_table.count(), 2);
        QCOMPARE(m_table.cell(0, NameCell), QStringLiteral("Первый канал"));
        // "И" is D0 98 in UTF-8; 0x98 must survive the Windows-1251 round trip.
        QCOMPARE(m_table.cell(1, NameCell), QStringLiteral("ТНТ International Историк"));
    }

    void namesWithReferences_onPagesWithoutMark_keepTheirLetters_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("expected");
        // Letters Windows-1251 has no place for can only have come from a reference.
        QTest::newRow("Latin-1 reference") << QByteArray("M&uuml;nchen TV") << u"München TV"_s;
        QTest::newRow("numeric reference") << QByteArray("S&#227;o Paulo") << u"São Paulo"_s;
        QTest::newRow("beyond the BMP") << QByteArray("Star &#x1F31F;") << u"Star \U0001F31F"_s;
        // Both kinds of letter in one name: the UTF-8 bytes have to be decoded again while the é
        // from the reference stays as it is.
        QTest::newRow("with UTF-8 letters") << u"Первый &eacute;"_s.toUtf8() << u"Первый é"_s;
    }
    void namesWithReferences_onPagesWithoutMark_keepTheirLetters()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, expected);
        parse(withChannels(transponderRow("Tp 11727") + channelRow(name, "rus")));
        QCOMPARE(m_table.count(), 1);
        QCOMPARE(m_table.cell(0, NameCell), expected);
    }

    void slices_giveTheSameRowsAndReportProgress()
    {
        const QByteArray page = fixture(QStringLiteral("basic-chart.html"));
        const QStringList whole = parse(page);
        // Row numbers go on from what the table holds, so the rows of the first pass must go
        // before the two results can be equal.
        m_table.clear();

        ChartParser parser(m_table, m_languages);
        // The spies have to be in place before beginPage(), which already emits the range.
        QSignalSpy range(&parser, &ChartParser::progressRangeChanged);
        QSignalSpy progress(&parser, &ChartParser::progressChanged);
        QSignalSpy appended(&parser, &ChartParser::rowAppended);
        parser.beginPage(readChartPage(page, *parser.layouts()));
        QCOMPARE(range.size(), 1);
        const int chartRows = range.first().first().toInt();
        QCOMPARE(chartRows, 8); // one navigation row, one transponder row, six channel rows
        int slices = 0;
        // parseRows(1) reads one row and returns whether more are left. The call that reads the
        // eighth row returns false, so the loop body runs seven times.
        while (parser.parseRows(1))
            ++slices;
        QCOMPARE(slices, chartRows - 1);
        QCOMPARE(tableRows(m_table), whole);
        QCOMPARE(appended.size(), whole.size());
        QCOMPARE(progress.first().first().toInt(), 0);
        QCOMPARE(progress.last().first().toInt(), chartRows);
        // One report of 0 at the start and one after each of the eight rows make nine.
        QCOMPARE(progress.size(), chartRows + 1);
    }

    void languageChangedBetweenSlices_affectsTheRowsThatFollow()
    {
        ChartParser parser(m_table, m_languages);
        parser.beginPage(readChartPage(withChannels(transponderRow("Tp X") + channelRow("A", "ukr") + channelRow("B", "ukr")),
                                       *parser.layouts()));
        // The first two rows are the transponder and channel A. Ukrainian is not ticked yet, so A
        // is passed over and does not come back later.
        parser.parseRows(2);
        QCOMPARE(m_table.count(), 0);
        // The parser asks the language choice at each row instead of copying it at the start, so
        // this reaches channel B.
        m_languages.ukr = true;
        parser.parseRows(1);
        QCOMPARE(m_table.count(), 1);
        QCOMPARE(m_table.cell(0, NameCell), QStringLiteral("B"));
    }

    void transponder_carriesOverToTheNextPage_untilTheScanResets()
    {
        ChartParser parser(m_table, m_languages);
        ParseChartPage(parser, withChannels(transponderRow("Tp First")));
        ParseChartPage(parser, withChannels(channelRow("A", "rus")));
        // reset() forgets the transponder but leaves the table alone: B has an empty transponder
        // cell and still gets number 2.
        parser.reset();
        ParseChartPage(parser, withChannels(channelRow("B", "rus")));
        QCOMPARE(tableRows(m_table), (QStringList{QStringLiteral("1|First|A|rus|MPEG-2|идет открыто"),
                                                  QStringLiteral("2||B|rus|MPEG-2|идет открыто")}));
    }

    void numbers_continueAfterRowsAlreadyInTheTable()
    {
        // This row is put in by hand, not by the parser, so the numbers 2 and 3 below must come
        // from the table and not from a count of the parser's own.
        ChannelRow existing;
        existing.cells = QStringList{QStringLiteral("1"), {}, {}, {}, {}, {}};
        m_table.appendRow(existing);
        parse(withChannels(channelRow("A", "rus") + channelRow("B", "rus")));
        QCOMPARE(m_table.cell(1, NumberCell), QStringLiteral("2"));
        QCOMPARE(m_table.cell(2, NumberCell), QStringLiteral("3"));
    }
};

QTEST_GUILESS_MAIN(ChartParserTest)
#include "ChartParserTest.moc"
