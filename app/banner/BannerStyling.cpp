#include "app/banner/BannerStyling.h"

#include "app/banner/BannerBrowser.h"

using namespace Qt::StringLiterals;

namespace veltro {

namespace BannerStyling {

namespace {

// Runs the statements on the body's style only when the document and its body exist.
QString withBodyStyle(const QString& statements)
{
    return u"(function () {\n"
           u"    var body = document ? document.body : null;\n"
           u"    if (!body) return;\n"
           u"    %1\n"
           u"})();\n"_s.arg(statements);
}

} // namespace

QString jsString(QStringView text)
{
    QString literal = u"\""_s;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\')
            literal += u'\\' + QString(c);
        else if (u < 0x20 || u == 0x2028 || u == 0x2029 || u == u'<')
            literal += u"\\u%1"_s.arg(int(u), 4, 16, QChar(u'0'));
        else
            literal += c;
    }
    return literal + u'"';
}

QString bodyBorderColorScript(QStringView color)
{
    return withBodyStyle(u"body.style.borderColor = %1;"_s.arg(jsString(color)));
}

QString bodyBorderStyleScript(QStringView style)
{
    return withBodyStyle(u"body.style.borderStyle = %1;"_s.arg(jsString(style)));
}

QString body3DBorderScript(quint8 on)
{
    return bodyBorderStyleScript(on == 0 ? u"none" : u"");
}

QString stylingScript()
{
    // The same script for every styling: built once.
    static const QString script = [] {
        // Background and scroll bars first; they stop the styling when the document or the
        // body is not there yet, so the border steps are not reached either.
        const QString firstSteps = u"(function () {\n"
                                   u"    if (!document) return false;\n"
                                   u"    document.bgColor = %1;\n"
                                   u"    var body = document.body;\n"
                                   u"    if (!body) return false;\n"
                                   u"    body.style.overflowY = %2;\n"
                                   u"    body.style.overflowX = %2;\n"
                                   u"    return true;\n"
                                   u"})()"_s.arg(jsString(BackgroundColor), jsString(Overflow));
        return u"if (%1) {\n%2%3%4}\n"_s.arg(firstSteps, body3DBorderScript(0), bodyBorderStyleScript(u"none"),
                                             bodyBorderColorScript(BorderColor));
    }();
    return script;
}

} // namespace BannerStyling

void SetBodyBorderColor(BannerBrowser& browser, QStringView color)
{
    browser.runScript(BannerStyling::bodyBorderColorScript(color));
}

void SetBodyBorderStyle(BannerBrowser& browser, QStringView style)
{
    browser.runScript(BannerStyling::bodyBorderStyleScript(style));
}

void SetBody3DBorder(BannerBrowser& browser, quint8 on)
{
    browser.runScript(BannerStyling::body3DBorderScript(on));
}

} // namespace veltro
