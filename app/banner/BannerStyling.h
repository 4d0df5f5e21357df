#pragma once

#include <QString>
#include <QStringView>

namespace veltro {

class BannerBrowser;

// The banner's look, as scripts run on the document that the browser shows. The border
// scripts do nothing when the document or its body is missing.
namespace BannerStyling {

inline constexpr QStringView BackgroundColor = u"#acdde9";
inline constexpr QStringView BorderColor = u"#6495ED";
inline constexpr QStringView Overflow = u"hidden";

// The whole styling: background, no scroll bars, no border, border colour. It stops
// quietly when the document or its body does not exist yet; the styling at the end of the
// load then completes it.
QString stylingScript();

QString bodyBorderColorScript(QStringView color);
QString bodyBorderStyleScript(QStringView style);
// 0 removes the border ("none"); any other value clears the body's own border style so
// that the engine's default border shows.
QString body3DBorderScript(quint8 on);

// A JavaScript string literal holding the text.
QString jsString(QStringView text);

} // namespace BannerStyling

void SetBodyBorderColor(BannerBrowser& browser, QStringView color);
void SetBodyBorderStyle(BannerBrowser& browser, QStringView style);
void SetBody3DBorder(BannerBrowser& browser, quint8 on);

} // namespace veltro
