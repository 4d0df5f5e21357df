/*
 * Checks the limits put on a page's markup: pages within them stay byte for byte the same, and
 * costly shapes keep their text while depth, attributes and number of nodes stay bounded. One test
 * calls limitMarkup directly; the others go through HtmlDocument::parse, which takes the limits as
 * its second argument or uses the default ones. A parse with NoLimits gives the text to compare
 * with, and treeSize measures the tree that came out.
 */
#include "platform/html/MarkupLimits.h"
#include "PageShapes.h"
#include "platform/html/HtmlDocument.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <gumbo.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

// The values go by position, so a change in the order of the members of MarkupLimits changes what
// they mean here. The first four are the largest their types hold.
constexpr MarkupLimits NoLimits{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                                std::numeric_limits<int>::max(), std::numeric_limits<qint64>::max(), 1};

QByteArray readFile(const QString& fileName)
{
    QFile file(fileName);
    // Ends the whole run. An empty array returned instead would let the comparison of a page with
    // its original pass on nothing.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(fileName));
    return file.readAll();
}

// The html element is at depth 1, and text nodes count as well. The page "x" gives html, head,
// body and the text: four nodes, depth 3.
struct TreeSize
{
    int depth = 0;
    qsizetype nodes = 0;
};

// Keeps its own stack instead of calling itself, so a tree thousands of levels deep, as the parse
// without limits gives, could not exhaust the call stack.
TreeSize treeSize(const HtmlDocument& document)
{
    TreeSize size;
    QList<std::pair<const GumboNode*, int>> stack{{document.documentElement().node(), 1}};
    while (!stack.isEmpty()) {
        const auto [node, depth] = stack.takeLast();
        size.depth = std::max(size.depth, depth);
        ++size.nodes;
        // Only these two types use the element member of the union v. For a text or comment node,
        // its bytes would be taken for a vector of children.
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE)
            continue;
        const GumboVector& children = node->v.element.children;
        for (unsigned i = 0; i < children.length; ++i)
            stack.append({static_cast<const GumboNode*>(children.data[i]), depth + 1});
    }
    return size;
}

QString pageText(const QByteArray& page, MarkupLimits limits = {})
{
    return HtmlDocument::parse(page, limits).documentElement().innerText();
}

} // namespace

class MarkupLimitsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pagesWithinTheLimits_notChanged_data();
    void pagesWithinTheLimits_notChanged();
    void hostileShapes_sameTextAsWithoutLimits_data();
    void hostileShapes_sameTextAsWithoutLimits();
    void deepNesting_cappedAndClosedWhereItWas();
    void attributes_firstOnesKept();
    void formattingCopies_boundedAtAnySize();
};

void MarkupLimitsTest::pagesWithinTheLimits_notChanged_data()
{
    QTest::addColumn<QString>("fileName");
    for (const QString& folder : {QStringLiteral(VELTRO_TEST_DATA "/scan"), QStringLiteral(VELTRO_SAMPLE_PAGES)}) {
        QDirIterator pages(folder, {u"*.html"_s}, QDir::Files, QDirIterator::Subdirectories);
        while (pages.hasNext()) {
            const QString fileName = pages.next();
            // The file's name only labels the row; the full path goes into the column, since that
            // is what the test opens.
            QTest::newRow(qPrintable(QFileInfo(fileName).fileName())) << fileName;
        }
    }
}

void MarkupLimitsTest::pagesWithinTheLimits_notChanged()
{
    QFETCH(QString, fileName);
    const QByteArray original = readFile(fileName);
    QByteArray page = original;

    // limitMarkup works on the array in place and returns whether it changed it. The copy compared
    // below checks the bytes themselves, whatever was returned.
    QVERIFY(!limitMarkup(page));
    QCOMPARE(page, original);
}

void MarkupLimitsTest::hostileShapes_sameTextAsWithoutLimits_data()
{
    QTest::addColumn<QByteArray>("page");
    // Small enough for the parser to get through them without limits in a moment.
    for (const shapes::PageShape shape : shapes::allShapes())
        QTest::newRow(qPrintable(shapes::shapeName(shape))) << shapes::pageOfShape(shape, 30'000);
    // Each paragraph leaves a <b> open, which the parser opens again in all later ones: 300
    // paragraphs give 300 * 299 / 2 = 44,850 copies. The ids must differ, because the parser
    // reopens no more than three identical formatting elements.
    QByteArray copies = "<div>";
    for (int i = 0; i < 300; ++i)
        copies += "<p><b id=" + QByteArray::number(i) + ">t" + QByteArray::number(i);
    QTest::newRow("formatting-copies") << copies;
}

void MarkupLimitsTest::hostileShapes_sameTextAsWithoutLimits()
{
    QFETCH(QByteArray, page);
    MarkupLimits limits;
    limits.minReopened = 1000; // so that the small page goes past it
    const HtmlDocument limited = HtmlDocument::parse(page, limits);

    QCOMPARE(limited.documentElement().innerText(), pageText(page, NoLimits));
    QVERIFY(treeSize(limited).depth <= limits.maxDepth + 8);
}

void MarkupLimitsTest::deepNesting_cappedAndClosedWhereItWas()
{
    // Closed and unclosed, in a cell: what follows the nest stays where it belongs.
    const QByteArray opened = QByteArray("<div>").repeated(2000);
    // The nest in the first cell is closed by its own end tags; the one in the second is left
    // open, and </td> has to end it. Three cells in one row show that neither swallowed what
    // follows.
    const QByteArray page = "<table><tr><td>a" + opened + "deep" + QByteArray("</div>").repeated(2000) + "</td><td>b" +
                            opened + "</td><td>c</td></tr></table><p>after";
    const HtmlDocument document = HtmlDocument::parse(page);

    const QList<HtmlElement> rows = document.elementsByTagName(u"tr");
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].childElementCount(), 3);
    QCOMPARE(rows[0].children()[2].innerText(), u"c"_s);
    QCOMPARE(document.elementsByTagName(u"p").size(), 1);
    QCOMPARE(document.elementsByTagName(u"p")[0].innerText(), u"after"_s);
    QCOMPARE(document.documentElement().innerText(), pageText(page, NoLimits));
    QVERIFY(treeSize(document).depth < 530);
}

void MarkupLimitsTest::attributes_firstOnesKept()
{
    QByteArray tag = "<span";
    // Each value holds a quoted '>', as in a0='x>0'. Taken for the end of the tag, it would spill
    // the rest of the attributes into the text compared at the end.
    for (int i = 0; i < 100; ++i)
        tag += " a" + QByteArray::number(i) + "='x>" + QByteArray::number(i) + "'";
    const HtmlDocument document = HtmlDocument::parse("<p>" + tag + ">text</span>");

    const QList<HtmlElement> spans = document.elementsByTagName(u"span");
    QCOMPARE(spans.size(), 1);
    const GumboVector& attributes = spans[0].node()->v.element.attributes;
    QCOMPARE(int(attributes.length), MarkupLimits().maxAttributes);
    // The vector is read without a bounds check, so index 63 needs a limit of at least 64.
    // Counting starts at a0, so a63 there shows that the earliest were kept, in order.
    QCOMPARE(QByteArray(static_cast<const GumboAttribute*>(attributes.data[63])->name), "a63");
    QCOMPARE(spans[0].innerText(), u"text"_s);
}

void MarkupLimitsTest::formattingCopies_boundedAtAnySize()
{
    // Every paragraph would open all earlier <b>s again, one inside the other.
    QByteArray page = "<div>";
    const int paragraphs = 50'000;
    for (int i = 0; i < paragraphs; ++i)
        page += "<p><b id=" + QByteArray::number(i) + ">t";
    // The temporary document lives until the end of this statement; the result holds only numbers,
    // so nothing points into the freed tree.
    const TreeSize size = treeSize(HtmlDocument::parse(page));

    // Without a bound there would be about 1.25 billion copies. A paragraph needs three nodes of
    // its own (p, b and text), so a limit of 220,000 leaves about 70,000 for everything else.
    QVERIFY2(size.nodes < 4 * paragraphs + 20'000, qPrintable(QString::number(size.nodes)));
    QVERIFY(size.depth < 40);
}

} // namespace veltro

// Makes no application object, so code that needs a QCoreApplication cannot be tested here.
QTEST_APPLESS_MAIN(veltro::MarkupLimitsTest)
#include "MarkupLimitsTest.moc"
