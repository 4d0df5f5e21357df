/*
 * Checks a quick reading of table rows against the full parse. readRowsQuickly either gives the
 * rows or gives up with an empty optional; where it gives them, compareWithFullParse looks for the
 * same counts, tables, header cells, texts and classes in HtmlDocument's tree. The table of
 * constructs sets pages that are read beside near ones that are not, and serves two tests, one
 * reading the first four cells and one reading all it can ask for. Pages in a single-byte code are
 * read through a table of 256 characters and compared by way of their UTF-8 form.
 */
#include "platform/html/QuickRows.h"
#include "platform/html/HtmlDocument.h"

#include <QTest>

#include <array>
#include <numeric>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

// Cells 0 to 3 of every row, but none of a row of two cells: such a row may hold a table in
// its cells without the reading giving up.
constexpr CellsToRead makeFirstFourCells()
{
    CellsToRead cells;
    // The size -1 stands for rows of every size, and bit n of the mask for cell n: 0xF asks for
    // cells 0 to 3.
    cells.add(-1, 0xF);
    // Has to come after add, which gives the mask to rows of two cells as well; in the other order
    // the bits would be set again.
    cells.bySize[2] = 0;
    return cells;
}

constexpr CellsToRead FirstFourCells = makeFirstFourCells();

// Every cell of every row, as a layout that finds its columns by a header row reads them.
constexpr CellsToRead makeEveryCell()
{
    CellsToRead cells;
    // The mask has 32 bits, so "every cell" means cells 0 to 31.
    cells.add(-1, ~0u);
    return cells;
}

constexpr CellsToRead EveryCell = makeEveryCell();

// The ordinal of the row's innermost table among the page's tables, from the element tree.
int tableOf(const HtmlElement& row, const QList<HtmlElement>& tables)
{
    // Climbs from the row, so the first table met is the innermost. A row of an outer table that
    // follows a nested one still gets the outer table's number, and a row with no table above it
    // gets -1.
    for (HtmlElement up = row.parentElement(); !up.isNull(); up = up.parentElement()) {
        if (up.tagName() == u"table")
            return int(tables.indexOf(up));
    }
    return -1;
}

// What the full parse gives for the same rows: the size and table of each row, which cells are
// <th>, and the text and class of each cell read.
void compareWithFullParse(const QByteArray& page, const QuickRows& quick, const CellsToRead& cellsToRead)
{
    // A failed QCOMPARE returns from this helper only, not from the test that called it. The
    // failure is still recorded, and the callers have nothing left to do after this call.
    const HtmlDocument document = HtmlDocument::parse(page);
    const QList<HtmlElement> rows = document.elementsByTagName(u"tr");
    const QList<HtmlElement> tables = document.elementsByTagName(u"table");
    // Comes before the loop, which uses the row numbers of the full parse to index the quick rows.
    QCOMPARE(quick.count(), rows.size());
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QList<HtmlElement> cells = rows[r].children();
        QCOMPARE(quick.cellCount(r), cells.size());
        QCOMPARE(quick.tableOf(r), tableOf(rows[r], tables));
        // Cells from 32 on have no bit in the mask, and shifting 1u that far is undefined; they
        // are covered by the cell count alone.
        for (int cell = 0; cell < cells.size() && cell < 32; ++cell) {
            // Compared for cells that were not asked for too; text and class only where the mask
            // for this row's size has the bit.
            QCOMPARE(quick.isHeaderCell(r, cell), cells[cell].tagName() == u"th");
            if (cellsToRead.ofRow(int(cells.size())) & (1u << cell)) {
                QCOMPARE(quick.cellText(r, cell), cells[cell].innerText());
                QCOMPARE(quick.cellClass(r, cell), cells[cell].attribute(u"class"));
            }
        }
    }
}

} // namespace

class QuickRowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void constructs_readOrGivenUp_data();
    void constructs_readOrGivenUp();
    // The same pages, but the test does not fetch the "read" column: those answers hold for
    // FirstFourCells, and asking for more cells may make the reading give up on more pages.
    void constructs_everyCellRead_asTheFullParse_data() { constructs_readOrGivenUp_data(); }
    void constructs_everyCellRead_asTheFullParse();
    void cellsToRead_bySize();
    void chartRow_cellTexts();
    void singleBytePage_readAsItsUtf8Form_data();
    void singleBytePage_readAsItsUtf8Form();
    void singleByteCode_notAsciiBelowItsUpperHalf_orReachingTheProtectedRange_givesUp();
};

void QuickRowsTest::constructs_readOrGivenUp_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("read");

    // Each construct the reading gives up on, after the nearest one it reads.
    const auto pair = [](const char* name, const QByteArray& read, const QByteArray& givenUp) {
        // One call adds two rows to the table, so a failure names both the construct and the side
        // of it that went wrong.
        QTest::addRow("%s: read", name) << read << true;
        QTest::addRow("%s: given up", name) << givenUp << false;
    };
    const auto readAlone = [](const char* name, const QByteArray& read) { QTest::addRow("%s", name) << read << true; };
    const auto cell = [](const QByteArray& content) { return "<table><tr><td>" + content + "</td></tr></table>"; };

    // In the second page </b> comes while the <p> inside it is still open. The parser then
    // rearranges the tree, splitting the <b> between the inside and the outside of the paragraph.
    pair("formatting element", cell("<b>bold</b> <a href=x><i>link</i></a>"), cell("<b><p>misnested</b> x</p>"));
    // The end of the cell closes them, and nothing is reopened after it.
    pair("formatting elements left open in their cell", cell("<font face=x><font size=2><b>left open"),
         "<table><tr><td><b>left open</tr></table>");
    pair("misnested formatting", cell("<b><i>x</i></b>"), cell("<b><div>x</b>y</div>"));
    // The end of one closes those opened in it; the parser opens them again for what follows.
    pair("formatting closed around another", cell("<font><font size=1><b>@ </font><font size=2>x</a></b>y"),
         cell("<b><i>x</b><div>y</div>"));
    pair("stray end of a formatting element", cell("<img src=t.gif></a><br>") + "</b>", cell("<b><p>a</b>"));
    // The end of a cell ends the formatting opened in it, so b is plain. The end of a <div> does
    // not: the parser opens the <b> again for the text after it.
    pair("formatting open in the next cell", "<table><tr><td><b>a<td>b</table>",
         "<table><tr><td><div><b>a</div>b<td>c</table>");
    pair("cell opened with a paragraph open", "<table><tr><td><p>a<td>b<tr><td><div>c</div><td>d</table>",
         "<table><tr><td><form>a<td>b</table>");
    pair("link in a link", cell("<a>one</a><a>two</a>"), cell("<a>one<a>two</a></a>"));
    // Whether a table closes an open paragraph is the doctype's to say; a page without one is in quirks mode.
    pair("paragraph before a table", "<p>a</p><table><tr><td>x</table><p>b<table><tr><td>y</table>c</p>",
         "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\"><p>a<table><tr><td>x</table>");
    pair("table closing a paragraph", "<!-- c --><!doctype HTML><p><p><p>\n<table><tr><td>x</table>",
         "<!DOCTYPE html><p><b>a<table><tr><td>x</table>");
    pair("paragraph closed by a paragraph", cell("<p>a<p>b</p>"), cell("<p><b>a<p>b</b></p>"));
    // For a </p> with no paragraph open the parser puts in an empty paragraph, an element with no
    // start tag in the page.
    pair("stray end tag", cell("<p>a</p>"), cell("a</p>"));
    pair("cell end tag with no cell open", "<p>a</p>" + cell("x"), "<p>a</td>" + cell("x"));
    pair("cell end tag with nothing open", "<p>a</p>" + cell("x"), "<p>a</p></td>" + cell("x"));
    // White space stays in the table, but the parser moves other text standing directly in it to a
    // place before the table.
    pair("white space in a table", "<table>\n <tr>\n <td>x</td>\n </tr>\n</table>", "<table>text<tr><td>x</table>");
    pair("element in a table", "<table><tr><td><img src=a.png></td></tr></table>",
         "<table><tr><img src=a.png><td>x</table>");
    pair("script in a table", cell("<script>if (a<b) f()</script>x"), "<table><tr><script></script><td>x</table>");
    // After "<!--" and a nested "<script>", the first "</script>" no longer ends the script; only
    // the second one does.
    pair("script escapes", "<script>var t = '<tr><td>no</td></tr>';<!-- f(); //--></script>" + cell("x"),
         "<script><!-- <script></script> --></script>" + cell("x"));
    // The first page has the word as a value and as part of a longer name, neither of which is the
    // attribute itself.
    pair("hidden attribute", "<table><tr><td title=hidden data-hidden>x</table>", "<table><tr><td hidden>x</table>");
    // FirstFourCells asks for nothing in a row of two cells, so a table may lie there. The outer
    // row of the second page has three cells, which makes cell 0, the one with the table, a cell
    // to read.
    pair("table in a cell read", "<table><tr><td>a</td><td><table><tr><td>in</table></td></tr></table>",
         "<table><tr><td><table><tr><td>in</table></td><td>b</td><td>c</td></tr></table>");
    pair("table in an element of a cell read",
         "<table><tr><td>a</td><td><b><table><tr><td>in</table></b></td></tr></table>",
         "<table><tr><td><b><table><tr><td>in</table></b></td><td>b</td><td>c</td></tr></table>");
    pair("rows without a section", "<table><td>a</td><tr><td>b</table>",
         "<table><caption>c</caption><tr><td>b</table>");
    pair("known element", cell("<div>a</div><span>b</span><br>c"), cell("<pre>a</pre>"));
    pair("named reference", cell("&amp; &lt;b&gt; &quot;q&quot; a&nbsp;b & c &AMP;&QUOT;"), cell("&notin;"));
    // The parser decodes some old names even without a semicolon, so "&eacutex;" is the letter é
    // followed by "x;", not an unknown name.
    pair("Latin-1 reference",
         cell("&eacute;t&eacute; &Auml;&szlig;&yuml;&iexcl;&copy; &laquo;x&raquo; &frac34;&times;"),
         cell("&Eacute;t&eacute;&eacutex;"));
    pair("typographic reference", cell("&ndash;&mdash;&hellip;&bull;&euro;&trade;&lsquo;&rsquo;&ldquo;&rdquo;&apos;"),
         cell("&nbsp;&nbsp;&zwnj;"));
    pair("reference without a semicolon", cell("&amp;"), cell("&amp here"));
    // No name matches after these ampersands, so they stay as text, while "&copy" is a character
    // even without its semicolon.
    pair("Latin-1 name without a semicolon", cell("R&D &x1 AT&T &Q"), cell("&copy 2026"));
    pair("name without a semicolon at the end of a text", cell("a&b<b>c</b>"), cell("a&not<b>c</b>"));
    // Numbers from 128 to 159 are not taken as they stand: the parser maps many of them by
    // Windows-1252, so 150 becomes the en dash U+2013.
    pair("numeric reference", cell("&#1055;&#x440;&#X438;&#10;"), cell("&#150;"));
    pair("reference to NUL", cell("&#65;"), cell("&#0;"));
    // U+D7FF is the last character before the surrogates, which start at U+D800 and which the
    // parser replaces.
    pair("reference to a surrogate", cell("&#xD7FF;"), cell("&#xD800;"));
    pair("reference to the protected range", cell("&#xF6FF;"), cell("&#xF701;"));
    pair("reference without digits", cell("&#49;"), cell("&#;"));
    // The literal is split because a hex escape takes all hex digits that follow, and 'b' is one.
    // The second page gives its length, since a plain literal would end at the NUL.
    pair("control character",
         cell("a\x01"
              "b\xC2\x98"),
         cell(QByteArray("a\0b", 3)));
    pair("form feed", cell("a\tb"), cell("a\fb"));
    // EF B7 90 is U+FDD0, a code point that Unicode reserves as a noncharacter. U+FFFD, the
    // replacement character itself, is read when it stands in the page.
    pair("character the parser replaces", cell("\xE2\x80\x94 \xEF\xBF\xBD"), cell("\xEF\xB7\x90"));
    pair("character the parser replaces, four bytes", cell("\xF0\x9F\x93\xBA"), cell("\xF0\x9F\xBF\xBF"));
    // The bytes EF 9C 81 are U+F701. They count even in a comment, which gives no text; EE 80 80
    // is U+E000, private use as well but outside the range.
    pair("page holding the protected range", cell("x") + "<!-- \xEE\x80\x80 -->", cell("x") + "<!-- \xEF\x9C\x81 -->");
    // "<!-->" is a whole, empty comment to the parser, so b is text; it does not wait for a later
    // "-->".
    pair("comment", cell("a<!-- x -->b<!---->"), cell("a<!-->b"));
    pair("comment ended by --!>", cell("a<!-- x -- y -->b"), cell("a<!-- x --!>b"));
    pair("page cut off", "<table><tr><td>cut off here", "<table><tr><td>cut off <b");
    // At the end of the page "</" is plain text, unlike "<b" above, which starts a tag that is not
    // finished.
    readAlone("page cut off after \"</\"", "<table><tr><td>cut off </");
    pair("after the body", cell("x") + "</body>\n</html>\n", cell("x") + "</body><p>y");
    // A second <body> makes no element, but its attributes are added to the first one.
    pair("body tag", "<html><head><title>t</title></head><body>" + cell("x"),
         "<title>t</title><body>" + cell("x") + "<body hidden>");
    pair("heading", "<h1>Sat &deg;</h1><h2>a</h2>" + cell("<h3>x</h3>y"), "<h1>a<h2>b</h2></h1>" + cell("x"));
    pair("heading closing a paragraph", "<p>a<h1>b</h1>" + cell("x"), "<p><b>a<h1>b</h1></b>" + cell("x"));
    pair("centred table", "<center><table><tr><td>x</table></center><p>a<center>b</center>",
         "<p><span>a<center>b</center></span>" + cell("x"));
    pair("list", "<ul><li>a</li><li><ol><li>b</li></ol></li></ul>" + cell("<ul><li>x</li><li>y</li></ul>"),
         "<ul><li>a<li>b</ul>" + cell("x"));
    pair("rule", cell("a<hr>b<hr/>") + "<hr>", "<p><b>a<hr></b>" + cell("x"));
    pair("style and script in a table", "<table><style>td{}</style><script>x</script><tbody><tr><td>x</table>",
         "<table><tr><style></style><td>x</table>");
    // Covers a repeated attribute, where the first value counts, and one with no value or an empty
    // one. The second page has a reference in the class of a cell that is read.
    pair("class attribute", "<table><tr><td class=\"feed x\">a<td CLASS=v class=w>b<td class>c<td class=''>d</table>",
         "<table><tr><td class=\"a&amp;b\">x</table>");
    pair("class with a carriage return", "<table><tr><td class=\"a\tb\nc\">x</table>",
         "<table><tr><td class=\"a\r\nb\">x</table>");
    // Cell 4 is outside the first four, so the reference in its class does not matter. The same
    // class on cell 3 makes the reading give up.
    pair("class of a cell not read", "<table><tr><td>1<td>2<td>3<td>4<td class='&amp;'>5</table>",
         "<table><tr><td>1<td>2<td>3<td class='&amp;'>4</table>");
    pair("block around the chart", "<nav><a href=/>Home</a><p>a</nav><div><p>b<li>c</div>" + cell("x"),
         "<nav><b>a</nav>" + cell("x"));
    pair("forms and selects", "<form><p><p><span>a <select name=s><option>1<option selected>2</option></select>"
                              "<input type=submit></span></form><form><form>b</form></form>" + cell("x"),
         cell("<form>x</form>"));
    pair("tags a select drops", "<select><option>1</option>  </select>" + cell("x"), "<select><b>1</b></select>" + cell("x"));
    pair("element of no name HTML knows", "<h7>a <map name=m><area href=x></map><ins>b</ins></h7>" + cell("x"),
         cell("<h7>x</h7>"));
    pair("end tag of another unknown element", "<h7>a</H7><h8>b</h8>" + cell("x"), "<h7>a</h8>" + cell("x"));
    pair("column of a table", "<table><col span=2>\n<tr><td>x</table>", "<table><tr><td>x</td></tr><col><tr><td>y</table>");
    pair("section ended with its row open", "<table><thead><tr><th>a</thead><tbody><tr><td>b</table>",
         "<table><thead><tr><th>a</tbody><tr><td>b</table>");
    pair("text moved out of a table", "<table><tr><td>a</td></tr><tr><font>moved<br>out</font>\n</font></tr></table>",
         "<table><tr><font>moved<td>x</td></font></tr></table>");
    pair("end of the body with elements open", "<div><center>" + cell("x") + "</body>\n</html>",
         "<div>" + cell("x") + "</body><p>a");
    readAlone("header cells", "<table><tr><th>a<th class=h>b</tr><tr><td>1<th>2</th><td>3</table>");
    readAlone(
        "one-row tables one after another",
        "<div class=top><a href=/ title=Home>Home</a> &middot; <span>EN</span></div><h1>Sat</h1>"
        "<table class=tp><tr><th>Pos<th>Freq</table>\n<!-- tp 1 -->\n<table class=tp><tr><td>19.2&deg;E<td>10714"
        "</table>\n<table class=ch><tr><td class=v></td><td><img src=tv.gif></td><td><a href=/c/1 title=\"One &amp; "
        "Two\"><font color=red>One &amp; Two</font></a></td><td><span class=d>5401 <a>eng</a><br>5402 "
        "<a>rus</a></span></td></tr></table>");
    readAlone("tables in tables", "<table><tr><td>a</td><td><table><tr><td>in</table><table><tr><td>in 2</table></td>"
                                  "</tr><tr><td>b</td></tr></table><table><tr><td>c</table>");
    pair("formatting elements nested", cell("<b><i><u><s>x</s></u></i></b>"),
         cell("<b><b><b><b><b><b><b><b><b>x</b></b></b></b></b></b></b></b></b>"));
}

void QuickRowsTest::constructs_readOrGivenUp()
{
    QFETCH(QByteArray, page);
    QFETCH(bool, read);

    const std::optional<QuickRows> quick = readRowsQuickly(page, FirstFourCells);
    // Both directions count: a page read against expectation fails here, as does one given up for
    // no reason.
    QCOMPARE(quick.has_value(), read);
    if (quick)
        compareWithFullParse(page, *quick, FirstFourCells);
}

// A layout that finds its columns by a header row reads every cell: whatever it reads is the
// full parse's.
void QuickRowsTest::constructs_everyCellRead_asTheFullParse()
{
    QFETCH(QByteArray, page);

    // Giving up passes here; only rows that were really read have to agree with the full parse.
    if (const std::optional<QuickRows> quick = readRowsQuickly(page, EveryCell))
        compareWithFullParse(page, *quick, EveryCell);
}

void QuickRowsTest::cellsToRead_bySize()
{
    CellsToRead cells;
    cells.add(5, 0x2);
    // Sizes from 32 up share one entry, so a mask added for 40 also answers for 32 and 1000. With
    // the mask for all sizes that gives 0x4 | 0x1 = 0x5, while a row of five gets 0x2 | 0x1 = 0x3.
    cells.add(40, 0x4);
    cells.add(-1, 0x1);
    QCOMPARE(cells.ofRow(5), 0x3u);
    QCOMPARE(cells.ofRow(4), 0x1u);
    QCOMPARE(cells.ofRow(32), 0x5u);
    QCOMPARE(cells.ofRow(1000), 0x5u);
    // All masks joined, whatever the size of row they were added for: 0x2 | 0x4 | 0x1.
    QCOMPARE(cells.any, 0x7u);

    // Cell 1 of a row of five, cell 2 of a row of 32 or more: the others give no text.
    const QByteArray page = "<table><tr><td>a<td>b<td>c<td>d<td>e</tr><tr><td>f<td>g<td>h</table>";
    // The row of five has mask 0x3 and gives a and b; the row of three has only 0x1 and gives f.
    const std::optional<QuickRows> quick = readRowsQuickly(page, cells);
    QVERIFY(quick);
    QCOMPARE(quick->cellText(0, 0), u"a"_s);
    QCOMPARE(quick->cellText(0, 1), u"b"_s);
    QCOMPARE(quick->cellText(0, 2), QString());
    QCOMPARE(quick->cellText(1, 0), u"f"_s);
    QCOMPARE(quick->cellText(1, 1), QString());
}

void QuickRowsTest::chartRow_cellTexts()
{
    const QByteArray page = "<table><tr><td>0</td><td>Tp 1<br>12026<br>V</td><td> <a href=x><b>Первый  канал</b></a> "
                            "</td><td><p>a</p>b</td><td>x<img>y</td></tr></table>";
    const std::optional<QuickRows> quick = readRowsQuickly(page, FirstFourCells);

    QVERIFY(quick);
    QCOMPARE(quick->count(), 1);
    QCOMPARE(quick->cellCount(0), 5);
    // Each <br> becomes a line break of two characters, "\r\n".
    QCOMPARE(quick->cellText(0, 1), u"Tp 1\r\n12026\r\nV"_s);
    // The two blanks between the words become one, and those around the link are dropped.
    QCOMPARE(quick->cellText(0, 2), u"Первый канал"_s);
    // The end of a paragraph gives two line breaks, so an empty line stands between a and b.
    QCOMPARE(quick->cellText(0, 3), u"a\r\n\r\nb"_s);
    QCOMPARE(quick->cellText(0, 4), QString()); // not read
    compareWithFullParse(page, *quick, FirstFourCells);
}

namespace {

// Latin-1: every byte is the character of its number.
std::array<char16_t, 256> latin1Code()
{
    std::array<char16_t, 256> code{};
    // Fills the entries with 0 to 255. The count is kept in a char16_t, which also holds the 256
    // reached after the last entry.
    std::iota(code.begin(), code.end(), char16_t(0));
    return code;
}

} // namespace

void QuickRowsTest::singleBytePage_readAsItsUtf8Form_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("read");

    const auto cell = [](const QByteArray& content) { return "<table><tr><td>" + content + "</td></tr></table>"; };
    // Bytes that lead the characters UTF-8 replaces are letters here.
    QTest::newRow("upper half") << cell("\xE9t\xE9 \xEF\xBF\xBE \xF4\x8F\xBF\xBF \xFF") << true;
    // In this code 0x98 and 0x85 are the controls U+0098 and U+0085 and have to come through as
    // themselves. The literal is split so that 'b' is not taken into the hex escape.
    QTest::newRow("controls") << cell("a\x98"
                                      "b\x85\x01")
                              << true;
    QTest::newRow("no-break space and references") << cell("a\xA0"
                                                           "b &nbsp;&#233;&amp;\xE9")
                                                   << true;
    QTest::newRow("white space") << cell(" \xE9 \n <b>\xE9</b>  <br> x ") << true;
    // The byte belongs to the tag's name, so this is not a td but an element of another name.
    QTest::newRow("tag name of the upper half") << QByteArray("<table><tr><td\xE9>x</table>") << false;
    QTest::newRow("NUL") << cell(QByteArray("a\0b", 3)) << false;
}

void QuickRowsTest::singleBytePage_readAsItsUtf8Form()
{
    QFETCH(QByteArray, page);
    QFETCH(bool, read);

    // With the third argument the bytes are looked up in the table; without it the page is read as
    // UTF-8.
    const std::optional<QuickRows> quick = readRowsQuickly(page, FirstFourCells, latin1Code());
    QCOMPARE(quick.has_value(), read);
    // fromLatin1 maps bytes just as latin1Code does, so this is the same page in the form the full
    // parse takes. Both forms must be read, or both given up.
    const QByteArray utf8 = QString::fromLatin1(page).toUtf8();
    QCOMPARE(readRowsQuickly(utf8, FirstFourCells).has_value(), read);
    if (quick)
        compareWithFullParse(utf8, *quick, FirstFourCells);
}

void QuickRowsTest::singleByteCode_notAsciiBelowItsUpperHalf_orReachingTheProtectedRange_givesUp()
{
    const QByteArray page = "<table><tr><td>x</td></tr></table>";
    // Shows that the page is read with the unchanged table, so the refusals below come from the
    // one entry changed in each.
    QVERIFY(readRowsQuickly(page, FirstFourCells, latin1Code()));
    std::array<char16_t, 256> notAscii = latin1Code();
    // The page holds neither '!' nor the byte 0xF7 used below: the table alone decides, whether or
    // not the page uses the entry.
    notAscii['!'] = u'\u00A1';
    QVERIFY(!readRowsQuickly(page, FirstFourCells, notAscii));
    std::array<char16_t, 256> protectedRange = latin1Code();
    protectedRange[0xF7] = u'\uF701';
    QVERIFY(!readRowsQuickly(page, FirstFourCells, protectedRange));
}

} // namespace veltro

QTEST_GUILESS_MAIN(veltro::QuickRowsTest)
#include "QuickRowsTest.moc"
