/*
 * Tests layout descriptions: how cells with rowspan and colspan fall on a grid, how rows are
 * sorted into transponders and channels, and how encoding, letter case and header rows are
 * handled. Most tests use a small four-column description of their own, changed by text
 * replacement where a rule has to be switched, and the others use the built-in layouts. quickly()
 * takes the parser's usual path and fully() forces the full HTML parse; several tests demand the
 * same rows from both. Each leaves its rows in m_table and its counts in m_counts, so a test must
 * look at the counts before it reads again.
 */
#include "fakes/FakeLanguageChoice.h"
#include "scan/ChartLayouts.h"
#include "scan/ChartParser.h"
#include "scan/PageReading.h"
#include "table/ChannelTableModel.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

// A description of four grid columns: the frequency (which may span its channels' rows), the
// name, the encryption and, counted from the row's end, the audio. A transponder's row holds its
// first channel.
constexpr char GridDescription[] = R"({
  "name": "grid-test",
  "cells": "grid",
  "transponder": {
    "rows": { "minCells": 4, "ownCells": [0] },
    "fields": { "frequency": 0 },
    "guards": { "frequency": "number" },
    "text": "{frequency}"
  },
  "channel": {
    "rows": { "minCells": 4, "ownCells": [1] },
    "fields": { "name": 1, "encryption": 2, "video": 2, "audio": -1, "link": { "cell": 1, "read": "link" } },
    "afterTransponder": true,
    "inTransponderRow": true,
    "leaveOut": [ { "link": { "contains": ["/radio/"] } } ],
    "freeToAir": ["FTA"]
  }
})";

// The set holds just this one description, so no other layout can claim the page, and fully() can
// take the first entry as the one in use. A description that does not parse ends the run with the
// reader's own message.
std::shared_ptr<const ChartLayouts> layoutsOf(QByteArray json)
{
    QString problem;
    std::optional<ChartLayout> layout = ChartLayout::fromJson(json, &problem);
    if (!layout)
        qFatal("test description: %s", qPrintable(problem));
    ChartLayouts layouts;
    layouts.add(std::move(*layout));
    return std::make_shared<const ChartLayouts>(std::move(layouts));
}

// Works by text replacement, so it depends on the exact spelling and spacing of "cells": "grid" in
// the description. If that text changed, nothing would be replaced and the test would run without
// its key. The argument is taken by value, which leaves the caller's description as it was.
QByteArray withKey(QByteArray json, const QByteArray& keyAndValue)
{
    return json.replace("\"cells\": \"grid\",", "\"cells\": \"grid\", " + keyAndValue + ',');
}

QByteArray page(const QByteArray& rows, const QByteArray& head = {})
{
    return "<html><head>" + head + "</head><body><table>\n" + rows + "</table></body></html>";
}

} // namespace

// Rows as browsers lay tables out, read alike by the quick reading and the full parse; and the
// rules that keep a row from being lost or moved without a word.
class LayoutGridTest : public QObject
{
    Q_OBJECT

private:
    // "transponder|name|audio|encryption" of each row put into the table.
    QStringList rowsOf(ChartParser& parser)
    {
        QStringList rows;
        for (int i = 0; i < m_table.count(); ++i) {
            // The number and the video cell are left out: in this description the video is read
            // from the encryption's column and would only repeat it.
            const QStringList& cells = m_table.row(i).cells;
            rows.append(QStringList{cells.at(1), cells.at(2), cells.at(3), cells.at(5)}.join(u'|'));
        }
        // The parser lives only as long as the calling function, so its counts are kept here for
        // the test to check afterwards.
        m_counts = parser.pageCounts();
        return rows;
    }

    QStringList quickly(const QByteArray& bytes, std::shared_ptr<const ChartLayouts> layouts)
    {
        // One test may read the same page twice. Rows of the first reading would otherwise stand
        // before those of the second.
        m_table.clear();
        ChartParser parser(m_table, m_languages, std::move(layouts));
        ParseChartPage(parser, bytes);
        return rowsOf(parser);
    }

    QStringList fully(const QByteArray& bytes, std::shared_ptr<const ChartLayouts> layouts)
    {
        m_table.clear();
        // The description set is copied into the parser, not moved as in quickly(), because the
        // lines below still need it.
        ChartParser parser(m_table, m_languages, layouts);
        const ChartLayout& layout = layouts->layouts().constFirst();
        // Does by hand what ParseChartPage() does in one call: parse the bytes in full with the
        // layout's own decoding, choose the layout, then start the page.
        parser.beginPage(
            chooseLayout(ChartPage::parseFully(bytes, layouts->cellsToRead(), decodingFor(layout, bytes, {})), *layouts));
        // The body is empty because the condition does the work: each call reads up to 100 rows
        // and returns false once none are left.
        while (parser.parseRows(100)) {
        }
        return rowsOf(parser);
    }

    ChannelTableModel m_table;
    test::FakeLanguageChoice m_languages;
    ChartCounts m_counts;

private Q_SLOTS:
    void init()
    {
        // m_table needs no clearing here, since quickly() and fully() both do that first.
        m_languages = {};
        m_languages.rus = true;
    }

    void spans_layTheRowsOnTheGrid_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("quick"); // the quick reading takes the page
        // 11000 fills column 0 of three rows, so the cells of B and C start at column 1 although
        // they come first in their rows. The fourth row brings its own column 0 and with it a new
        // transponder.
        QTest::newRow("rowspan over its channels, the first in its row")
            << QByteArray("<tr><td rowspan=3>11000</td><td>A</td><td>FTA</td><td>rus</td></tr>"
                          "<tr><td>B</td><td>X</td><td>rus</td></tr>"
                          "<tr><td>C</td><td>Y</td><td>eng rus</td></tr>"
                          "<tr><td>12000</td><td>D</td><td>FTA</td><td>rus</td></tr>")
            << QStringList{u"11000|A|rus|идет открыто"_s, u"11000|B|rus|X"_s, u"11000|C|eng rus|Y"_s,
                           u"12000|D|rus|идет открыто"_s} << true;
        // A covers columns 1 and 2, so it is read as the name and again as the encryption, and the
        // audio stands in column 3.
        QTest::newRow("colspan moves the cells after it")
            << QByteArray("<tr><td>11000</td><td colspan=2>A</td><td>rus</td></tr>")
            << QStringList{u"11000|A|rus|A"_s} << true;
        // The second row ends after two cells of its own, at column 2. The "rus" from above still
        // fills its column 3, so B has audio.
        QTest::newRow("a cell spanned into the row beyond its own last cell")
            << QByteArray("<tr><td rowspan=2>11000</td><td>A</td><td>X</td><td rowspan=2>rus</td></tr>"
                          "<tr><td>B</td><td>Y</td></tr>")
            << QStringList{u"11000|A|rus|X"_s, u"11000|B|rus|Y"_s} << true;
        // In HTML a rowspan of 0 means all remaining rows of the table section, so 11000 also
        // covers B and C.
        QTest::newRow("rowspan=0 reaches to the table's end")
            << QByteArray("<tr><td rowspan=0>11000</td><td>A</td><td>X</td><td>rus</td></tr>"
                          "<tr><td>B</td><td>Y</td><td>rus</td></tr><tr><td>C</td><td>Z</td><td>rus</td></tr>")
            << QStringList{u"11000|A|rus|X"_s, u"11000|B|rus|Y"_s, u"11000|C|rus|Z"_s} << true;
        // The span stops at </table>, so in the second table "B" itself is in column 0. It is not
        // a number and starts no transponder. The row is then a channel under 11000, with Y as its
        // name and Z as its encryption.
        QTest::newRow("a rowspan beyond the table ends with it")
            << QByteArray("<tr><td rowspan=9>11000</td><td>A</td><td>X</td><td>rus</td></tr></table><table>"
                          "<tr><td>B</td><td>Y</td><td>Z</td><td>rus</td></tr>")
            << QStringList{u"11000|A|rus|X"_s, u"11000|Y|rus|Z"_s} << true;
        // The first row makes the table five columns wide, so -1 means column 4 in both rows. The
        // second row has nothing there and is left out. Counted from its own end it would have
        // given "rus" and a channel B.
        QTest::newRow("a row shorter than the table: the audio counted from the table's end")
            << QByteArray("<tr><td>11000</td><td>A</td><td>X</td><td>ukr</td><td>rus</td></tr>"
                          "<tr><td>12000</td><td>B</td><td>Y</td><td>rus</td></tr>")
            << QStringList{u"11000|A|rus|X"_s} << true;
        // The inner rowspan of 5 must not push B's cells aside in the outer table. The inner
        // cell's text does become part of the name, on a second line.
        QTest::newRow("spans in a nested table stay in it")
            << QByteArray("<tr><td rowspan=2>11000</td><td>A<table><tr><td rowspan=5>n</td></tr></table></td>"
                          "<td>X</td><td>rus</td></tr><tr><td>B</td><td>Y</td><td>rus</td></tr>")
            << QStringList{u"11000|A\r\nn|rus|X"_s, u"11000|B|rus|Y"_s} << false;
        // The first row is dropped as a channel because of its /radio/ link, but its frequency
        // still starts the transponder that T stands under.
        QTest::newRow("a link's target leaves a channel out")
            << QByteArray("<tr><td rowspan=2>11000</td><td><a href=\"/radio/1\">R</a></td><td>X</td><td>rus</td></tr>"
                          "<tr><td><a href=\"/tv/2\">T</a></td><td>Y</td><td>rus</td></tr>")
            << QStringList{u"11000|T|rus|Y"_s} << true;
    }

    void spans_layTheRowsOnTheGrid()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QStringList, expected);
        QFETCH(bool, quick);
        const auto layouts = layoutsOf(GridDescription);
        const QByteArray bytes = page(rows);
        // Pins down which reading takes the page. If a page moved to the full parse, the rows
        // could still agree and the quick reading would go untested.
        QCOMPARE(ChartPage::parse(bytes, layouts->cellsToRead()).readQuickly, quick);
        QCOMPARE(quickly(bytes, layouts), expected);
        QCOMPARE(fully(bytes, layouts), expected);
    }

    void transponderRows_startOrEndATransponder_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("notRead");
        // The frequency spans its own row and one channel row. With only two cells of its own, the
        // frequency and "tp", the row can be told from a channel row, which has three.
        const auto transponder = [](const QByteArray& frequency) {
            return "<tr><td rowspan=2>" + frequency + "</td><td colspan=3>tp</td></tr>";
        };
        QTest::newRow("a frequency the guard takes")
            << transponder("12000") + "<tr><td>B</td><td>Y</td><td>rus</td></tr>" << QStringList{u"12000|B|rus|Y"_s}
            << 0;
        // "-" fails the number guard. B must then stand under no transponder, not under 11000,
        // whose span ended with A.
        QTest::newRow("no frequency: its channels under none, counted")
            << transponder("11000") + "<tr><td>A</td><td>X</td><td>rus</td></tr>" + transponder("-") +
                   "<tr><td>B</td><td>Y</td><td>rus</td></tr>"
            << QStringList{u"11000|A|rus|X"_s, u"|B|rus|Y"_s} << 2;
    }

    void transponderRows_startOrEndATransponder()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QStringList, expected);
        QFETCH(int, notRead);
        // Transponder rows of their own: a row that fails the transponder's guards is no channel
        // either. Channels enough before them that the description is chosen.
        QByteArray json(GridDescription);
        // Without this key a transponder's row does not hold its first channel as well.
        json.replace("\"inTransponderRow\": true,", "");
        // A channel row now needs three cells of its own. A transponder row has two, so it is not
        // taken for a channel when its guard fails.
        json.replace("\"ownCells\": [1]", "\"ownCells\": [1], \"minOwnCells\": 3");
        const auto layouts = layoutsOf(json);
        // A span of 7 covers this row and the six channel rows added below. Their audio is "eng",
        // which is not ticked, so they help the description to be chosen but do not show in the
        // expected rows.
        QByteArray before = "<tr><td rowspan=7>10000</td><td colspan=3>tp</td></tr>";
        for (int i = 0; i < 6; ++i)
            before += "<tr><td>E</td><td>x</td><td>eng</td></tr>";
        const QByteArray bytes = page(before + rows);
        QCOMPARE(quickly(bytes, layouts), expected);
        // Checked before fully() runs, because that call replaces m_counts.
        QCOMPARE(m_counts.notRead.count(), notRead);
        QCOMPARE(fully(bytes, layouts), expected);
    }

    // A transponder number the site writes otherwise starts the transponder without it: its
    // channels never stand under the transponder before.
    void tablePerTransponder_aNumberThatFailsItsGuard_isLeftOut_data()
    {
        QTest::addColumn<QString>("number");
        QTest::newRow("dash") << u"-"_s;
        QTest::newRow("letters") << u"7BG"_s;
    }

    void tablePerTransponder_aNumberThatFailsItsGuard_isLeftOut()
    {
        QFETCH(QString, number);
        // Makes the transponder's table: one row of 13 cells, with the frequency, polarisation and
        // number at indexes 2 to 4.
        const auto tp = [](const QString& frequency, const QString& polarisation, const QString& txp) {
            QString cells = u"<td>7W</td><td>Sat</td><td>%1</td><td>%2</td><td>%3</td><td>Beam</td><td>DVB-S2</td>"
                            "<td>8PSK</td><td>27500 3/4</td><td>n</td><td>1</td><td>2</td><td></td>"_s
                                .arg(frequency, polarisation, txp);
            return u"<table class=frq><tr>"_s + cells + u"</tr></table>\n"_s;
        };
        // Makes a channel's table: one row of 14 cells, with the name at index 2 and the SID at
        // index 7.
        const auto channel = [](const QString& name, int sid) {
            return u"<table class=fl><tr><td class=v></td><td></td><td>%1</td><td>c</td><td>g</td><td>P</td>"
                   "<td>Clear</td><td>%2</td><td>101</td><td>rus</td><td></td><td></td><td></td><td></td></tr></table>\n"_s
                .arg(name)
                .arg(sid);
        };
        // The first transponder is a good one, so if the second failed to start, "Second" would
        // show up under 11000.
        const QString html = u"<html><body>"_s + tp(u"11000"_s, u"H"_s, u"1"_s) + channel(u"First"_s, 1) +
                             tp(u"10970"_s, u"V"_s, number) + channel(u"Second"_s, 2) + u"</body></html>"_s;
        const QStringList rows = quickly(html.toUtf8(), ChartLayouts::builtIn());
        // Only the number drops out, which leaves "tp " with nothing after it. The "P" at the end
        // of the transponder text comes from the channel's own packages cell.
        QCOMPARE(rows, (QStringList{u"11000:H:tp 1:DVB-S2:8PSK:27500 3/4:Beam:P|First|rus|идет открыто"_s,
                                    u"10970:V:tp :DVB-S2:8PSK:27500 3/4:Beam:P|Second|rus|идет открыто"_s}));
        // A number left out this way does not make the row count as not read.
        QCOMPARE(m_counts.notRead.count(), 0);
    }

    // Header rows of the second layout: <td> rows of the column names, a header of a table that is
    // no chart, and headers that stand above every few tables.
    void tablePerTransponder_headers_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("expected");
        const auto tp = [](const QString& frequency) {
            return u"<table class=frq><tr><td>7W</td><td>Sat</td><td>%1</td><td>H</td><td>1</td><td>Beam</td>"
                   "<td>DVB-S2</td><td>8PSK</td><td>27500 3/4</td><td>n</td><td>1</td><td>2</td><td></td></tr></table>\n"_s
                .arg(frequency);
        };
        // The 14 cells of a channel row, with `inserted` after the name when it is not null.
        const auto cells = [](const QString& tag, QStringList values, const QString& inserted) {
            // Tests for null, not for empty: the default QString() means no extra column. Index 3
            // is the place right after the name.
            if (!inserted.isNull())
                values.insert(3, inserted);
            QString row = u"<tr>"_s;
            for (qsizetype i = 0; i < values.size(); ++i) {
                // The first value is no text but the class of the first cell: "v" gives <td
                // class=v></td>. The cell's text stays empty in either case, and <th> cells get no
                // class.
                const bool kind = i == 0 && tag == u"td" && !values.at(0).isEmpty();
                row += u"<%1%2>%3</%1>"_s.arg(tag, kind ? u" class="_s + values.at(0) : QString(),
                                              i == 0 ? QString() : values.at(i));
            }
            return row + u"</tr>\n"_s;
        };
        const auto header = [&](const QString& tag, const QString& inserted = QString()) {
            return cells(tag, {u""_s, u""_s, u"Name"_s, u"Country"_s, u"Genre"_s, u"Packages"_s, u"Encryption"_s,
                               u"SID"_s, u"VPID"_s, u"Audio"_s, u"PMT"_s, u"PCR"_s, u"TXT"_s, u"Updated"_s},
                         inserted);
        };
        const auto channel = [&](const QString& name, const QString& inserted = QString()) {
            return cells(u"td"_s, {u"v"_s, u""_s, name, u"c"_s, u"g"_s, u"P"_s, u"Clear"_s, u"7"_s, u"101"_s, u"rus"_s,
                                   u""_s, u""_s, u""_s, u"d"_s},
                         inserted);
        };
        const auto table = [](const QString& rows) { return u"<table class=fl>"_s + rows + u"</table>\n"_s; };
        // The %1 takes the channel's name. All channels here share one transponder, so a wrong
        // column shows up as a different line or none at all.
        const QString read = u"11000:H:tp 1:DVB-S2:8PSK:27500 3/4:Beam:P|%1|rus|идет открыто"_s;

        // The extra column moves everything after the name one place to the right, encryption and
        // audio included. Only the header row tells the parser so; read at the usual places, the
        // encryption would be "P" and the audio "101".
        QTest::newRow("a <td> header names an inserted column")
            << tp(u"11000"_s) + table(header(u"td"_s, u"Category"_s) + channel(u"One"_s, u"News"_s))
            << QStringList{read.arg(u"One"_s)};
        // The first table has as many cells in a row as a channel table, and a <th> header too. If
        // its names were used to place columns, the channel that follows without a header of its
        // own would be read from the wrong cells.
        QTest::newRow("a header of a summary table places nothing")
            << u"<table>"_s + cells(u"th"_s, {u"Pos"_s, u"Sat"_s, u"Norad"_s, u"ini"_s, u"News"_s, u"Sender"_s, u"x"_s,
                                               u"x"_s, u"x"_s, u"x"_s, u"x"_s, u"x"_s, u"x"_s, u"x"_s},
                                    QString()) +
                   cells(u"td"_s, {u""_s, u"Sat"_s, u"42"_s, u"x"_s, u"x"_s, u"300"_s, u"x"_s, u"x"_s, u"x"_s, u"x"_s,
                                   u"x"_s, u"x"_s, u"x"_s, u"x"_s},
                         QString()) +
                   u"</table>"_s + tp(u"11000"_s) + table(channel(u"One"_s))
            << QStringList{read.arg(u"One"_s)};
        // A header holds until the next one. Two is read by One's header and Four, with its extra
        // column, by Three's; Five's header puts the columns back.
        QTest::newRow("a header above every few tables, one of them inserting a column")
            << tp(u"11000"_s) + table(header(u"td"_s) + channel(u"One"_s)) + table(channel(u"Two"_s)) +
                   table(header(u"td"_s, u"Category"_s) + channel(u"Three"_s, u"News"_s)) +
                   table(channel(u"Four"_s, u"News"_s)) + table(header(u"th"_s) + channel(u"Five"_s))
            << QStringList{read.arg(u"One"_s), read.arg(u"Two"_s), read.arg(u"Three"_s), read.arg(u"Four"_s),
                           read.arg(u"Five"_s)};
    }

    void tablePerTransponder_headers()
    {
        QFETCH(QString, html);
        QFETCH(QStringList, expected);
        const QByteArray bytes = (u"<html><body>"_s + html + u"</body></html>"_s).toUtf8();
        QCOMPARE(quickly(bytes, ChartLayouts::builtIn()), expected);
        QCOMPARE(m_counts.notRead.count(), 0);
    }

    // Once the first layout reads a page, every row of eleven cells or more is a channel.
    void rowsBySize_readsAChannelItsGuardsWouldRefuse()
    {
        QByteArray rows = "<tr><td>1</td><td>Tp 11000</td><td></td><td></td><td></td></tr>";
        // These nine ordinary channels make the page a clear case for the first layout, so that
        // the tenth, with "2x rus" as its audio, doesn't affect the choice.
        for (int i = 0; i < 9; ++i)
            rows += "<tr><td></td><td></td><td>Ch</td><td>TV</td><td>FTA</td><td></td><td></td><td></td>"
                    "<td>MPEG-2</td><td>rus</td><td></td></tr>";
        rows += "<tr><td></td><td></td><td>Two</td><td>TV</td><td>FTA</td><td></td><td></td><td></td>"
                "<td>MPEG-2</td><td>2x rus</td><td></td></tr>";
        const QStringList read = quickly(page(rows), ChartLayouts::builtIn());
        // All ten count. The tenth is kept because its audio text still contains "rus".
        QCOMPARE(read.size(), 10);
        QCOMPARE(read.constLast(), u"11000|Two|2x rus|идет открыто"_s);
        QCOMPARE(m_counts.notRead.count(), 0);
    }

    void encodings_asTheDescriptionSays_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("expected");
        // 0xE9 is é in both code pages, but 0x80 is the euro sign only in windows-1252; in
        // ISO-8859-1 it is a control character. The second byte therefore shows which one was
        // used.
        QTest::newRow("declared ISO-8859-1, read as windows-1252")
            << QByteArray("\"encoding\": \"declared\"") << QByteArray("<meta charset=\"iso-8859-1\">")
            << QByteArray("Alg\xE9rie \x80") << u"Algérie €"_s;
        QTest::newRow("declared in http-equiv")
            << QByteArray("\"encoding\": \"declared\"")
            << QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">")
            << QByteArray("\xCC\xE8\xF0") << u"Мир"_s;
        // The bytes C3 A2 are one letter, â. Read as a single-byte code page they would give two.
        QTest::newRow("declared UTF-8") << QByteArray("\"encoding\": \"declared\"")
                                        << QByteArray("<meta charset=utf-8>") << QByteArray("Ch\xC3\xA2ine")
                                        << u"Châine"_s;
        // The bytes are UTF-8 that no part of the page announces, and the name must still come out
        // right.
        QTest::newRow("nothing declared: the program's own rule")
            << QByteArray("\"encoding\": \"declared\"") << QByteArray() << QByteArray("\xD0\x9C\xD0\xB8\xD1\x80")
            << u"Мир"_s;
        // A lone 0xE9 followed by "r" is not valid UTF-8, so é can only appear if the description
        // wins over the page's own declaration.
        QTest::newRow("a named code page, whatever the page declares")
            << QByteArray("\"encoding\": \"ISO-8859-1\"") << QByteArray("<meta charset=utf-8>")
            << QByteArray("Alg\xE9rie") << u"Algérie"_s;
    }

    void encodings_asTheDescriptionSays()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, name);
        QFETCH(QString, expected);
        const auto layouts = layoutsOf(withKey(GridDescription, encoding));
        const QByteArray bytes = page("<tr><td>11000</td><td>" + name + "</td><td>FTA</td><td>rus</td></tr>", head);
        QCOMPARE(quickly(bytes, layouts), QStringList{u"11000|"_s + expected + u"|rus|идет открыто"_s});
        // The full parse gets its decoding through decodingFor(), so the same rule has to hold on
        // that path too.
        QCOMPARE(fully(bytes, layouts), QStringList{u"11000|"_s + expected + u"|rus|идет открыто"_s});
    }

    void languageCodes_inAnyCaseWhenTheDescriptionSaysSo_data()
    {
        QTest::addColumn<bool>("anyCase");
        QTest::addColumn<QByteArray>("audio");
        QTest::addColumn<bool>("kept");
        QTest::newRow("Rus, as written") << false << QByteArray("101 Rus") << false;
        QTest::newRow("Rus, any case") << true << QByteArray("101 Rus") << true;
        QTest::newRow("RUS, any case") << true << QByteArray("101 RUS") << true;
        // Ignoring case must not widen the choice: English is not ticked, so its code is still
        // refused.
        QTest::newRow("Eng, any case") << true << QByteArray("101 Eng") << false;
    }

    void languageCodes_inAnyCaseWhenTheDescriptionSaysSo()
    {
        QFETCH(bool, anyCase);
        QFETCH(QByteArray, audio);
        QFETCH(bool, kept);
        QByteArray json(GridDescription);
        // Adds the key after one that is already there. The rows with anyCase false run on the
        // unchanged description, where "Rus" does not match "rus".
        if (anyCase)
            json.replace("\"afterTransponder\": true,", "\"afterTransponder\": true, \"codesInAnyCase\": true,");
        const auto layouts = layoutsOf(json);
        const QStringList rows = quickly(page("<tr><td>11000</td><td>A</td><td>X</td><td>" + audio + "</td></tr>"), layouts);
        QCOMPARE(rows.size(), kept ? 1 : 0);
    }

    void guardsAndFreeToAir_onTheTrimmedText_data()
    {
        QTest::addColumn<QByteArray>("frequency");
        QTest::addColumn<QByteArray>("coding");
        QTest::addColumn<QString>("expected");
        QTest::newRow("spaces") << QByteArray(" 11000 ") << QByteArray(" FTA ") << u"идет открыто"_s;
        QTest::newRow("no-break spaces") << QByteArray("&nbsp;11000&nbsp;") << QByteArray("FTA&nbsp;")
                                         << u"идет открыто"_s;
        // Each <br> gives a line end around the text. Both the number guard and the free-to-air
        // comparison have to look past it.
        QTest::newRow("line ends") << QByteArray("<br>11000<br>") << QByteArray("FTA<br>") << u"идет открыто"_s;
        // The whole trimmed text must equal "FTA". Starting with it is not enough, so "FTA 2"
        // stays as written.
        QTest::newRow("another word") << QByteArray("11000") << QByteArray("FTA 2") << u"FTA 2"_s;
    }

    void guardsAndFreeToAir_onTheTrimmedText()
    {
        QFETCH(QByteArray, frequency);
        QFETCH(QByteArray, coding);
        QFETCH(QString, expected);
        const auto layouts = layoutsOf(GridDescription);
        const QStringList rows =
            quickly(page("<tr><td>" + frequency + "</td><td>A</td><td>" + coding + "</td><td>rus</td></tr>"), layouts);
        QCOMPARE(rows.size(), 1);
        // Field 3 is the encryption, the last of the four that rowsOf() joins.
        QCOMPARE(rows.constFirst().section(u'|', 3), expected);
    }
};

} // namespace veltro

QTEST_GUILESS_MAIN(veltro::LayoutGridTest)
#include "LayoutGridTest.moc"
