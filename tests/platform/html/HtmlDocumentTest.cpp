/*
 * Parses small pages held in the code and checks the element tree HtmlDocument gives for them:
 * which rows are found and in what order, what counts as a child, how names, attributes and text
 * come out, and what null objects answer. The tests parse a page, take elements by tag name and
 * compare names, counts and text. They share no state, so their order does not matter. Where whole
 * lists of rows are compared, firstCells reduces the document to one text per row.
 */
#include "platform/html/HtmlDocument.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

// The first cell's text of every row, in the order the document gives the rows.
QStringList firstCells(const HtmlDocument& document)
{
    QStringList texts;
    // A row without element children adds a null string instead of being left out, so the list
    // keeps one entry per row. The count is asked first because QList::first() must not be called
    // on an empty list.
    for (const HtmlElement& row : document.elementsByTagName(u"tr"))
        texts.append(row.childElementCount() ? row.children().first().innerText() : QString());
    return texts;
}

} // namespace

// QTest runs the private slots as tests in the order they are declared. The slot ending in _data
// is not a test: it fills the table from which the test of the same name fetches its values.
class HtmlDocumentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rows_inDocumentOrder_nestedTablesIncluded();
    void rows_malformedPage_stillFound();
    void rows_pageWithout_isEmpty();
    void rows_insideTemplateOrScript_notSeen();
    void elementsByTagName_ignoresCase();
    void children_areElementsOnly();
    void attribute_asTheParserGivesIt();
    void parentElement_leadsToTheTable();
    void document_independentOfCallersBuffer();
    void nullObjects_giveNothing();
    void controlCharacters_keptAsABrowserKeepsThem_data();
    void controlCharacters_keptAsABrowserKeepsThem();
};

void HtmlDocumentTest::rows_inDocumentOrder_nestedTablesIncluded()
{
    // The inner table sits in the second cell of "outer 1", so its two rows come between "outer 1"
    // and "outer 2": the order is that of the start tags, not table by table.
    const HtmlDocument document = HtmlDocument::parse(
        "<!DOCTYPE html><html><body>"
        "<table><tr><td>nav</td></tr></table>"
        "<table><thead><tr><th>head</th></tr></thead>"
        "<tr><td>outer 1</td><td><table><tr><td>inner 1</td></tr><tr><td>inner 2</td></tr></table></td></tr>"
        "<tr><td>outer 2</td></tr></table>"
        "</body></html>");

    QCOMPARE(firstCells(document),
             QStringList({u"nav"_s, u"head"_s, u"outer 1"_s, u"inner 1"_s, u"inner 2"_s, u"outer 2"_s}));
}

void HtmlDocumentTest::rows_malformedPage_stillFound()
{
    // No end tags, a stray end tag, a cell outside a row and text outside the cells.
    const HtmlDocument document = HtmlDocument::parse("<table><td>a<td>b</span><tr><td>c<td>d<td>e stray <tr>"
                                                      "<td><b>f<td>g</table>h");

    // The parser makes the first row itself for a and b, which stand directly in the table. The
    // next <tr> starts the second row with c, d and e, and the last one holds f and g.
    const QList<HtmlElement> rows = document.elementsByTagName(u"tr");
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].childElementCount(), 2);
    QCOMPARE(rows[1].childElementCount(), 3);
    // The blank before the next <tr> belongs to this cell, but its text ends without it.
    QCOMPARE(rows[1].children().last().innerText(), u"e stray"_s);
    QCOMPARE(rows[2].children().first().innerText(), u"f"_s);
    QCOMPARE(rows[2].children().last().innerText(), u"g"_s);
}

void HtmlDocumentTest::rows_pageWithout_isEmpty()
{
    for (const QByteArray& page : {QByteArray("<html><body><p>No chart today</p></body></html>"), QByteArray()}) {
        const HtmlDocument document = HtmlDocument::parse(page);
        // Even a page of no bytes gives a document that is not null, with an html element made by
        // the parser. "No rows" and "no document" thus stay two different answers.
        QVERIFY(!document.isNull());
        QCOMPARE(document.documentElement().tagName(), u"html"_s);
        QVERIFY(document.elementsByTagName(u"tr").isEmpty());
    }
}

void HtmlDocumentTest::rows_insideTemplateOrScript_notSeen()
{
    const HtmlDocument document = HtmlDocument::parse(
        "<html><head><script>var row = '<table><tr><td>script</td></tr></table>';</script></head><body>"
        "<template><table><tr><td>template</td></tr></table></template>"
        "<table><tr><td>real</td><template><td>cell template</td></template></tr></table>"
        "<noscript>no scripts</noscript></body></html>");

    QCOMPARE(firstCells(document), QStringList({u"real"_s}));
    // The template element itself is seen, as a browser sees it; only its content is not.
    QCOMPARE(document.elementsByTagName(u"template").size(), 2);
    // The cells in both templates and the one in the script's string are left out, which leaves
    // the real one.
    QCOMPARE(document.elementsByTagName(u"td").size(), 1);
    const HtmlElement row = document.elementsByTagName(u"tr").first();
    // The template counts as a child of the row beside the real cell, so the number of children
    // may be larger than the number of cells.
    QCOMPARE(row.childElementCount(), 2);
    QCOMPARE(row.children().last().tagName(), u"template"_s);
}

void HtmlDocumentTest::elementsByTagName_ignoresCase()
{
    // The end tags differ in case from their start tags and still close them; otherwise the second
    // widget would lie inside the first and the text would run together.
    const HtmlDocument document =
        HtmlDocument::parse("<TABLE><Tr><TD>x</TD></Tr></TABLE><My-Widget>w</my-widget><my-widget>v</MY-WIDGET>");

    QCOMPARE(document.elementsByTagName(u"TR").size(), 1);
    QCOMPARE(document.elementsByTagName(u"tr").size(), 1);
    QCOMPARE(document.elementsByTagName(u"tr").first().tagName(), u"tr"_s);
    const QList<HtmlElement> widgets = document.elementsByTagName(u"MY-widget");
    QCOMPARE(widgets.size(), 2);
    QCOMPARE(widgets.first().tagName(), u"my-widget"_s);
    QCOMPARE(widgets.last().innerText(), u"v"_s);
}

void HtmlDocumentTest::attribute_asTheParserGivesIt()
{
    const HtmlDocument document = HtmlDocument::parse(
        "<table><tr><td CLASS=\"feed  x\" class=second title='a &amp; b&eacute;'>1<td class>2<td>3</table>");
    const QList<HtmlElement> cells = document.elementsByTagName(u"td");

    QCOMPARE(cells[0].attribute(u"class"), u"feed  x"_s); // the first of two, as written
    QCOMPARE(cells[0].attribute(u"title"), u"a & b\u00e9"_s);
    QVERIFY(!cells[1].attribute(u"class").isNull()); // there, and empty
    // QCOMPARE holds a null and an empty QString equal, so this line alone would also pass for a
    // missing attribute. The isNull() checks around it tell the two apart.
    QCOMPARE(cells[1].attribute(u"class"), QString());
    QVERIFY(cells[2].attribute(u"class").isNull());
    QVERIFY(HtmlElement().attribute(u"class").isNull());
}

void HtmlDocumentTest::parentElement_leadsToTheTable()
{
    const HtmlDocument document = HtmlDocument::parse("<table><tr><td>x</table>");
    const HtmlElement row = document.elementsByTagName(u"tr").first();

    QCOMPARE(row.parentElement().tagName(), u"tbody"_s); // made by the parser
    // Two elements reached by different ways, one by climbing and one by name, compare equal when
    // they are the same element of the tree.
    QCOMPARE(row.parentElement().parentElement(), document.elementsByTagName(u"table").first());
    // The html element has no parent element, so a loop that climbs with parentElement() can end
    // on the null element it gets here.
    QVERIFY(document.documentElement().parentElement().isNull());
}

void HtmlDocumentTest::children_areElementsOnly()
{
    const HtmlDocument document =
        HtmlDocument::parse("<table><tr>\n  <td>a</td> <!-- note -->\n  <th>b</th>\n</tr></table>");

    const HtmlElement row = document.elementsByTagName(u"tr").first();
    // The white space and the comment between the cells are nodes of the tree as well, but neither
    // the count nor the list of children includes them.
    QCOMPARE(row.childElementCount(), 2);
    const QList<HtmlElement> cells = row.children();
    QCOMPARE(cells.size(), 2);
    QCOMPARE(cells[0].tagName(), u"td"_s);
    QCOMPARE(cells[1].tagName(), u"th"_s);
    QCOMPARE(cells[1].innerText(), u"b"_s);
    QVERIFY(cells[0] != cells[1]);
    QCOMPARE(cells[0], row.children().first());
}

void HtmlDocumentTest::document_independentOfCallersBuffer()
{
    QByteArray page("<table><tr><td><My-Widget>w</My-Widget></td></tr></table>");
    const HtmlDocument document = HtmlDocument::parse(page);
    // Overwrites the caller's bytes after the parse. The custom tag name is the sensitive part:
    // gumbo keeps a name it does not know only as a pointer into the source text, so that text has
    // to live on unchanged with the document.
    page.fill('x');

    const QList<HtmlElement> widgets = document.elementsByTagName(u"my-widget");
    QCOMPARE(widgets.size(), 1);
    QCOMPARE(widgets.first().tagName(), u"my-widget"_s);
    QCOMPARE(document.elementsByTagName(u"td").first().innerText(), u"w"_s);
}

void HtmlDocumentTest::nullObjects_giveNothing()
{
    HtmlDocument document = HtmlDocument::parse("<table><tr><td>x</td></tr></table>");
    // The tree goes over to the new document, which must answer as the first one did; the old one
    // is not used again.
    const HtmlDocument moved = std::move(document);
    QVERIFY(!moved.isNull());
    QCOMPARE(moved.elementsByTagName(u"tr").size(), 1);

    const HtmlDocument empty;
    QVERIFY(empty.isNull());
    QVERIFY(empty.documentElement().isNull());
    QVERIFY(empty.elementsByTagName(u"tr").isEmpty());

    const HtmlElement element;
    // A null element answers with empty values, so calls can be chained without asking isNull() at
    // each step.
    QVERIFY(element.tagName().isEmpty());
    QVERIFY(element.children().isEmpty());
    QCOMPARE(element.childElementCount(), 0);
    QVERIFY(element.innerText().isEmpty());
}

void HtmlDocumentTest::controlCharacters_keptAsABrowserKeepsThem_data()
{
    QTest::addColumn<QString>("cell");
    QTest::newRow("C1 control from a Windows-1251 0x98") << QStringLiteral("\u0420\u0098x");
    QTest::newRow("C0 controls and DEL") << QStringLiteral("a\u0001b\u001Fc\u007Fd");
    QTest::newRow("every C1 control") << QStringLiteral("\u0080\u0081\u009E\u009F");
    // The private-use range that carries controls through the parser, on a page without
    // controls, stays as it is.
    QTest::newRow("private use characters only") << QStringLiteral("\uF701\uF798");
}

void HtmlDocumentTest::controlCharacters_keptAsABrowserKeepsThem()
{
    QFETCH(QString, cell);
    // The parser is given UTF-8, so U+0098 goes in as the two bytes C2 98 and must come out as the
    // same single character.
    const QByteArray page = "<table><tr><td>" + cell.toUtf8() + "</td></tr></table>";
    const HtmlDocument document = HtmlDocument::parse(page);
    const QList<HtmlElement> rows = document.elementsByTagName(u"tr");
    // A failed QCOMPARE leaves the test function, so first() below is not reached with an empty
    // list.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().children().first().innerText(), cell);
}
} // namespace veltro

// Makes a QCoreApplication without a GUI, so the tests run without a display.
QTEST_GUILESS_MAIN(veltro::HtmlDocumentTest)
#include "HtmlDocumentTest.moc"
