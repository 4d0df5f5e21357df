#include "platform/html/HtmlDocument.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

namespace veltro {

// The cases are shared with tools/check-rendered-text, which holds each expectation against
// headless Chromium's innerText; the expectations there are written with LF line breaks.
class RenderedTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void innerText_matchesBrowser_data();
    void innerText_matchesBrowser();
};

void RenderedTextTest::innerText_matchesBrowser_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expected");

    QFile file(QStringLiteral(VELTRO_TEST_DATA "/platform/rendered-text-cases.json"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(file.readAll(), &error);
    QVERIFY2(json.isArray(), qPrintable(error.errorString()));
    QVERIFY(!json.array().isEmpty());
    for (const QJsonValue& value : json.array()) {
        const QJsonObject item = value.toObject();
        QTest::newRow(qPrintable(item["name"_L1].toString()))
            << item["html"_L1].toString() << item["target"_L1].toString(u"td"_s) << item["expected"_L1].toString();
    }
}

void RenderedTextTest::innerText_matchesBrowser()
{
    QFETCH(QString, html);
    QFETCH(QString, target);
    QFETCH(QString, expected);

    // The browser check places each fragment the same way: in the body of a standards-mode page.
    const QString page =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"_L1 + html + "</body></html>"_L1;
    const HtmlDocument document = HtmlDocument::parse(page.toUtf8());
    // The browser takes a CSS selector; this side understands the plain tag names the cases use.
    const QList<HtmlElement> elements = document.elementsByTagName(target);
    QVERIFY2(!elements.isEmpty(), qPrintable(u"no element for target "_s + target));

    QCOMPARE(elements.first().innerText(), QString(expected).replace(u"\n"_s, u"\r\n"_s));
}

} // namespace veltro

QTEST_GUILESS_MAIN(veltro::RenderedTextTest)
#include "RenderedTextTest.moc"
