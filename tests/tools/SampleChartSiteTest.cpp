#include "tools/sample-chart-site/SampleChartSite.h"
#include "fakes/FakeLanguageChoice.h"
#include "scan/ChartParser.h"
#include "scan/SatelliteTable.h"
#include "table/ChannelTableModel.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using namespace veltro;

namespace {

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

} // namespace

class SampleChartSiteTest : public QObject
{
    Q_OBJECT

private:
    Answer get(const QString& pathAndQuery)
    {
        const QUrl url(m_site.baseAddress().toString() + pathAndQuery);
        std::unique_ptr<QNetworkReply> reply(m_network.get(QNetworkRequest(url)));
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
        m_network.setProxy(QNetworkProxy::NoProxy);
        QVERIFY2(m_site.listen(), qPrintable(m_site.errorString()));
    }

    void listen_givesTheAddressWithoutTrailingSlash()
    {
        const QUrl address = m_site.baseAddress();
        QCOMPARE(address.scheme(), u"http"_s);
        QCOMPARE(address.host(), u"127.0.0.1"_s);
        QVERIFY(address.port() > 0);
        QVERIFY(!address.toString().endsWith(u'/'));
    }

    void everyPosition_answersAChartWithRows_data()
    {
        QTest::addColumn<int>("position");
        for (const Satellite& satellite : satelliteTable()) {
            if (satellite.position >= 0)
                QTest::addRow("%s", qPrintable(satellite.name)) << satellite.position;
        }
    }

    void everyPosition_answersAChartWithRows()
    {
        QFETCH(int, position);
        const Answer answer = get(u"/charts?position="_s + QString::number(position));
        QCOMPARE(answer.status, 200);
        QVERIFY(answer.contentType.startsWith("text/html"));
        // UTF-8 without a byte-order mark, as the chart site sends it: Veltro reads such a page
        // as Windows-1251 and gets its Cyrillic names back only by decoding them as UTF-8.
        QVERIFY(!answer.body.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(QString::fromUtf8(answer.body).toUtf8(), answer.body);

        const QList<ChannelRow> rows = parsed(answer.body);
        QVERIFY(!rows.isEmpty());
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

    void sitePages_answer_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("mustHold");
        QTest::newRow("banner") << u"/reklama.html"_s << "<body"_ba;
        QTest::newRow("index") << u"/"_s << "/charts?position=13"_ba;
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
    }

    void unknownTargets_are404()
    {
        QFETCH(QString, target);
        QCOMPARE(get(target).status, 404);
    }

    void takenPort_isReported()
    {
        QTcpServer holder;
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
