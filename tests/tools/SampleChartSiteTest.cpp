/*
 * Runs the sample chart site on a local port and checks its answers over real HTTP. One server and
 * one network manager handle the page requests, so the server has to be listening before the first
 * of them. Pages of the first chart set are judged by the rows the chart parser makes of them.
 * Pages of the second set go through a plain HTML parse into rows of cell texts, which are told
 * apart as headers, transponders and channels by cell count and content. Further tests cover the
 * index pages, targets that must give 404, and a port already in use.
 */
#include "tools/sample-chart-site/SampleChartSite.h"
#include "fakes/FakeLanguageChoice.h"
#include "platform/html/HtmlDocument.h"
#include "scan/ChartParser.h"
#include "scan/SatelliteTable.h"
#include "table/ChannelTableModel.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using namespace veltro;

namespace {

// A status of 0 means that no HTTP answer came, for example after the timeout in get(), so a check
// for 200 or 404 fails on it.
struct Answer
{
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

bool hasCyrillicLetter(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x0400 && c.unicode() <= 0x04ff; });
}

// UTF-8 without a byte-order mark, as the chart site sends it: Veltro reads such a page as
// Windows-1251 and gets its Cyrillic names back only by decoding them as UTF-8.
bool isHtmlAsTheChartSiteSendsIt(const Answer& answer)
{
    // The round trip finds broken UTF-8: an invalid byte decodes to U+FFFD, which encodes as other
    // bytes than the ones received. The byte-order mark is tested apart, before the conversion.
    return answer.contentType.startsWith("text/html") && !answer.body.startsWith("\xEF\xBB\xBF") &&
           QString::fromUtf8(answer.body).toUtf8() == answer.body;
}

// A row of a page as the full parse gives it: its cells' rendered texts, and whether they are
// all header cells.
struct PageRow
{
    QStringList cells;
    bool header = false;
};

// The rows of a chart of the second set, read by the full parse rather than by the chart
// reader: what is checked here is the markup the site serves, not how Veltro reads it.
QList<PageRow> rowsOf(const QByteArray& page)
{
    const HtmlDocument document = HtmlDocument::parse(page);
    QList<PageRow> rows;
    for (const HtmlElement& tr : document.elementsByTagName(u"tr")) {
        PageRow row;
        // Starts true and falls at the first cell that is not th. A row without cells thus counts
        // as a header, which changes no result, since the checks on headers also ask for 13 or 14
        // cells.
        row.header = true;
        for (const HtmlElement& cell : tr.children()) {
            row.header = row.header && cell.tagName() == u"th"_s;
            row.cells.append(cell.innerText());
        }
        rows.append(row);
    }
    return rows;
}

bool isNumber(const QString& text)
{
    // The anchors make the whole text count: 11766.75 is a number, H.265 and an empty cell are
    // not.
    static const QRegularExpression number(u"^\\d+(\\.\\d+)?$"_s);
    return number.match(text).hasMatch();
}

bool isTransponder(const PageRow& row)
{
    // The third cell tells a transponder from other 13-cell rows, whose text there is not a
    // number. The size is tested first, which keeps at(2) in range.
    return !row.header && row.cells.size() == 13 && isNumber(row.cells.at(2));
}

bool isChannel(const PageRow& row)
{
    return !row.header && row.cells.size() == 14;
}

// The site language a chart of the second set is written in, from <html lang="..">.
QString siteLanguage(const QByteArray& page)
{
    static const QRegularExpression lang(u"<html lang=\"([a-z]+)\""_s);
    // captured(1) is empty when the attribute is missing, and the callers turn that into a
    // failure.
    return lang.match(QString::fromUtf8(page)).captured(1);
}

} // namespace

class SampleChartSiteTest : public QObject
{
    Q_OBJECT

private:
    Answer get(const QString& pathAndQuery)
    {
        const QUrl url(m_site.baseAddress().toString() + pathAndQuery);
        std::unique_ptr<QNetworkReply> reply(m_network.get(QNetworkRequest(url)));
        // Waits with the event loop running, as the request and its reply do not move on without
        // it. After 10 seconds the empty Answer lets the calling test fail on its checks instead
        // of hanging.
        if (!QTest::qWaitFor([&reply] { return reply->isFinished(); }, 10000))
            return {};
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), reply->readAll()};
    }

    // The page read as Veltro reads it, with Russian as the only language ticked.
    QList<ChannelRow> parsed(const QByteArray& page)
    {
        ChannelTableModel table;
        test::FakeLanguageChoice languages;
        languages.rus = true;
        // The parser is declared after the table and the language choice it is given, so it is
        // destroyed before them. The rows are copied out because the table ends with this method.
        ChartParser parser(table, languages);
        ParseChartPage(parser, page);
        QList<ChannelRow> rows;
        for (int i = 0; i < table.count(); ++i)
            rows.append(table.row(i));
        return rows;
    }

    SampleChartSite m_site;
    QNetworkAccessManager m_network;

private Q_SLOTS:
    void initTestCase()
    {
        // The site is on this machine, so a proxy set up on the system must not come between.
        m_network.setProxy(QNetworkProxy::NoProxy);
        QVERIFY2(m_site.listen(), qPrintable(m_site.errorString()));
    }

    void listen_givesTheAddressWithoutTrailingSlash()
    {
        const QUrl address = m_site.baseAddress();
        QCOMPARE(address.scheme(), u"http"_s);
        QCOMPARE(address.host(), u"127.0.0.1"_s);
        QVERIFY(address.port() > 0);
        // get() joins the address and a path that begins with a slash, so a slash at the end would
        // double it.
        QVERIFY(!address.toString().endsWith(u'/'));
    }

    void everyPosition_answersAChartWithRows_data()
    {
        QTest::addColumn<int>("position");
        for (const Satellite& satellite : satelliteTable()) {
            // Entries with a negative position are placeholders without a chart; asking for -1 has
            // to give 404.
            if (satellite.position >= 0)
                QTest::addRow("%s", qPrintable(satellite.name)) << satellite.position;
        }
    }

    void everyPosition_answersAChartWithRows()
    {
        QFETCH(int, position);
        const Answer answer = get(u"/charts?position="_s + QString::number(position));
        QCOMPARE(answer.status, 200);
        QVERIFY(isHtmlAsTheChartSiteSendsIt(answer));

        const QList<ChannelRow> rows = parsed(answer.body);
        QVERIFY(!rows.isEmpty());
        // One such name is enough, since a chart may hold names in Latin letters too. U+FFFD in a
        // name would show that decoding failed on some bytes.
        QVERIFY(std::any_of(rows.begin(), rows.end(), [](const ChannelRow& row) {
            return hasCyrillicLetter(row.cell(2)) && !row.cell(2).contains(QChar::ReplacementCharacter);
        }));
        for (const ChannelRow& row : rows)
            QVERIFY2(!row.cell(1).isEmpty(), qPrintable(row.cell(2)));
    }

    // The large chart is what the window is tried on for long scans, the provider filter and
    // the comparison, so it has to hold all of their cases.
    void largeChart_holdsThousandsOfVariedRows()
    {
        const Answer answer = get(u"/charts?position=36"_s);
        QCOMPARE(answer.status, 200);
        QVERIFY(answer.body.size() < 2 * 1024 * 1024);

        const QList<ChannelRow> rows = parsed(answer.body);
        QVERIFY2(rows.size() >= 2000, qPrintable(QString::number(rows.size())));
        const auto anyRow = [&rows](auto&& predicate) { return std::any_of(rows.begin(), rows.end(), predicate); };
        QVERIFY(anyRow([](const ChannelRow& row) { return row.cell(1).contains(u"NTV"_s); }));
        QVERIFY(anyRow([](const ChannelRow& row) { return row.cell(1).contains(u"Tri"_s); }));
        QVERIFY(anyRow(
            [](const ChannelRow& row) { return !row.cell(1).contains(u"NTV"_s) && !row.cell(1).contains(u"Tri"_s); }));
        QVERIFY(anyRow([](const ChannelRow& row) { return row.cell(5) == u"идет открыто"_s; }));
        QVERIFY(anyRow([](const ChannelRow& row) { return row.cell(5).contains(u':'); })); // two encryption lines
        QVERIFY(anyRow([](const ChannelRow& row) { return row.cell(3).contains(u':'); })); // several languages
        QVERIFY(anyRow([](const ChannelRow& row) { return !hasCyrillicLetter(row.cell(2)); }));
    }

    void secondSet_everyPosition_answersAChartOfTablesPerTransponder_data()
    {
        // Both sets answer for the same positions, so the data function is shared; called from
        // here it fills the columns of this test.
        everyPosition_answersAChartWithRows_data();
    }

    // The second chart set holds every satellite too, in the layout "table-per-transponder": an
    // English transponder header first, one-row transponder tables of 13 cells, channels of 14
    // cells with digits for a SID, and the free-to-air word of the page's site language.
    void secondSet_everyPosition_answersAChartOfTablesPerTransponder()
    {
        QFETCH(int, position);
        const Answer answer = get(u"/table-per-transponder/charts?position="_s + QString::number(position));
        QCOMPARE(answer.status, 200);
        QVERIFY(isHtmlAsTheChartSiteSendsIt(answer));

        const QList<PageRow> rows = rowsOf(answer.body);
        // The first row of 13 header cells with Frequency in third place opens the chart. The
        // check against end() comes before the ranges that start or stop at this iterator: nothing
        // before it may look like a transponder or channel, and at least five transponders must
        // follow.
        const auto header = std::find_if(rows.begin(), rows.end(), [](const PageRow& row) {
            return row.header && row.cells.size() == 13 && row.cells.at(2) == u"Frequency"_s;
        });
        QVERIFY(header != rows.end());
        QVERIFY(std::none_of(rows.begin(), header, isTransponder));
        QVERIFY(std::none_of(rows.begin(), header, isChannel));
        QVERIFY(std::count_if(header, rows.end(), isTransponder) >= 5);

        const QHash<QString, QString> freeWords = {{u"en"_s, u"Clear"_s}, {u"de"_s, u"Frei"_s}, {u"fr"_s, u"Clair"_s}};
        // value() gives an empty word for a language outside the table, so a page with a missing
        // or new language stops at the next check.
        const QString freeWord = freeWords.value(siteLanguage(answer.body));
        QVERIFY(!freeWord.isEmpty());
        qsizetype channels = 0;
        bool freeToAir = false;
        bool cyrillicName = false;
        for (const PageRow& row : rows) {
            if (!isChannel(row))
                continue;
            ++channels;
            QVERIFY2(row.cells.at(0).isEmpty() && isNumber(row.cells.at(7)), qPrintable(row.cells.join(u'|')));
            freeToAir = freeToAir || row.cells.at(6) == freeWord;
            cyrillicName = cyrillicName || hasCyrillicLetter(row.cells.at(2));
        }
        QVERIFY(channels >= 10);
        QVERIFY(freeToAir);
        QVERIFY(cyrillicName);
    }

    void secondSet_comesInThreeSiteLanguages()
    {
        QSet<QString> languages;
        for (const Satellite& satellite : satelliteTable()) {
            if (satellite.position >= 0) {
                // A failed request puts an empty string into the set, so it breaks the exact
                // comparison below just as a fourth language would.
                languages.insert(siteLanguage(
                    get(u"/table-per-transponder/charts?position="_s + QString::number(satellite.position)).body));
            }
        }
        QCOMPARE(languages, (QSet<QString>{u"en"_s, u"de"_s, u"fr"_s}));
    }

    // The large chart of the second set is what the reading of that layout is tried on, so it
    // carries the rows, tables and markup real charts of it have.
    void secondSet_largeChart_holdsTheVarietyOfRealCharts()
    {
        const Answer answer = get(u"/table-per-transponder/charts?position=36"_s);
        QCOMPARE(answer.status, 200);
        QVERIFY(answer.body.size() < 2 * 1024 * 1024);

        const QList<PageRow> rows = rowsOf(answer.body);
        const auto count = [&rows](auto&& predicate) { return std::count_if(rows.begin(), rows.end(), predicate); };
        // Applies a test to channel rows only. isChannel runs first and guarantees 14 cells, so
        // the predicates may use at(5) or at(9) without a check of their own.
        const auto channelWhere = [&count](auto&& predicate) {
            return count([&predicate](const PageRow& row) { return isChannel(row) && predicate(row.cells); });
        };
        QVERIFY2(count(isChannel) >= 2000, qPrintable(QString::number(count(isChannel))));
        QVERIFY(channelWhere([](const QStringList& cells) { return cells.at(5).contains(u"NTV+"_s); }) > 0);
        QVERIFY(channelWhere([](const QStringList& cells) { return cells.at(5).contains(u"Tricolor TV"_s); }) > 0);
        QVERIFY(channelWhere([](const QStringList& cells) { return cells.at(5).isEmpty(); }) > 0);
        // A newline in the rendered text stands for a cell of several lines, as when a channel
        // lists more than one encryption.
        QVERIFY(channelWhere([](const QStringList& cells) { return cells.at(6).contains(u'\n'); }) > 0);
        QVERIFY(channelWhere([](const QStringList& cells) { return cells.at(9).contains(u'\n'); }) > 0);
        QVERIFY(channelWhere([](const QStringList& cells) { return cells.at(8).contains(u"H.265"_s); }) > 0);
        QVERIFY(channelWhere([](const QStringList& cells) { return cells.at(8).isEmpty(); }) > 0);
        QVERIFY(channelWhere([](const QStringList& cells) { return cells.at(2).contains(u'\''); }) > 0);
        QVERIFY(channelWhere([](const QStringList& cells) { return cells.at(2).contains(u'&'); }) > 0);
        QVERIFY(count([](const PageRow& row) { return isTransponder(row) && row.cells.at(2).contains(u'.'); }) > 0);

        // A channel header in some channel tables only, and tables that are not charts.
        const qsizetype channelHeaders = count([](const PageRow& row) { return row.header && row.cells.size() == 14; });
        QVERIFY(channelHeaders > 0);
        // With 100 transponders at most 49 channel headers pass, so a page that puts one with each
        // transponder fails.
        QVERIFY(channelHeaders < count(isTransponder) / 2);
        // These rows have a transponder's cell count but no frequency: a reader that goes by the
        // count alone would take them for transponders.
        QVERIFY(count([](const PageRow& row) { return !row.header && row.cells.size() == 13 && !isTransponder(row); }) >
                0);
        QVERIFY(count([](const PageRow& row) { return row.cells.size() == 1; }) > 0);

        // Searched in the raw bytes, since the parse resolves entities and drops the tags, so the
        // cell texts used above no longer show them.
        for (const QByteArray& markup :
             {"<script"_ba, "<style"_ba, "<!--"_ba, "<a href=\"/channel/"_ba, " title=\""_ba, "<font "_ba, "<span "_ba,
              "<img "_ba, "<br>"_ba, "&nbsp;"_ba, "&amp;"_ba, "&#39;"_ba, "&eacute;"_ba, "<td class=\"r\">"_ba,
              "<td class=\"d\">"_ba, "<td class=\"feed\">"_ba, "<td class=\"feed x\">"_ba})
            QVERIFY2(answer.body.contains(markup), markup.constData());
    }

    void sitePages_answer_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("mustHold");
        QTest::newRow("banner") << u"/reklama.html"_s << "<body"_ba;
        QTest::newRow("index") << u"/"_s << "/charts?position=13"_ba;
        QTest::newRow("second set's index")
            << u"/table-per-transponder/"_s << "/table-per-transponder/charts?position=13"_ba;
    }

    void sitePages_answer()
    {
        QFETCH(QString, target);
        QFETCH(QByteArray, mustHold);
        const Answer answer = get(target);
        QCOMPARE(answer.status, 200);
        QVERIFY(answer.contentType.startsWith("text/html"));
        QVERIFY(answer.body.contains(mustHold));
    }

    void unknownTargets_are404_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("position not in the list") << u"/charts?position=14"_s;
        QTest::newRow("placeholder position") << u"/charts?position=-1"_s;
        QTest::newRow("no position") << u"/charts?position="_s;
        QTest::newRow("no query") << u"/charts"_s;
        QTest::newRow("other page") << u"/reklama.htm"_s;
        QTest::newRow("resource path") << u"/charts/13.html"_s;
        QTest::newRow("second set, position not in the list") << u"/table-per-transponder/charts?position=14"_s;
        QTest::newRow("second set, no query") << u"/table-per-transponder/charts"_s;
        QTest::newRow("second set's resource path") << u"/table-per-transponder/charts/13.html"_s;
    }

    void unknownTargets_are404()
    {
        QFETCH(QString, target);
        QCOMPARE(get(target).status, 404);
    }

    void takenPort_isReported()
    {
        QTcpServer holder;
        // Port 0 lets the system pick a free port. The holder lives to the end of the test, so the
        // port stays taken while the site tries to listen on it.
        QVERIFY(holder.listen(QHostAddress::LocalHost, 0));

        SampleChartSite site;
        QVERIFY(!site.listen(holder.serverPort()));
        QVERIFY(!site.errorString().isEmpty());
        QVERIFY(!site.isListening());
        QVERIFY(site.baseAddress().isEmpty());
    }
};

QTEST_GUILESS_MAIN(SampleChartSiteTest)
#include "SampleChartSiteTest.moc"
