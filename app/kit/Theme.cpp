#include "app/kit/Theme.h"

#include "app/kit/HintTimingStyle.h"
#include "app/kit/SkinStyle.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QToolTip>
#include <QWidget>

namespace veltro::theme {

using namespace Qt::StringLiterals;

namespace {

// The first of the families that is installed, or the last one, a generic name that the
// system always resolves. The font gets that one family only: with a list, Qt asks the system
// for fallbacks of every family it skips and of the one it takes, each a full sort of all the
// fonts, which made a third of the start's font work.
QString installedFamily(const QStringList& families)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : families) {
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    }
    return families.last();
}

QFont fontOf(const QString& family, int pixelSize, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Fonts of the original look first, then the metric-compatible free ones that Debian has;
// each list is looked up once.
QString sansFamily()
{
    static const QString family = installedFamily(
        {u"MS Sans Serif"_s, u"Microsoft Sans Serif"_s, u"Liberation Sans"_s, u"DejaVu Sans"_s, u"sans-serif"_s});
    return family;
}

QString serifFamily()
{
    static const QString family =
        installedFamily({u"Times New Roman"_s, u"Liberation Serif"_s, u"DejaVu Serif"_s, u"serif"_s});
    return family;
}

QString hintFamily()
{
    static const QString family = installedFamily({u"Tahoma"_s, u"DejaVu Sans"_s, u"sans-serif"_s});
    return family;
}

QPalette blueGlossPalette(QPalette palette)
{
    palette.setColor(QPalette::Window, formBackground());
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Base, editBackground());
    palette.setColor(QPalette::AlternateBase, panelBackground());
    palette.setColor(QPalette::Button, QColor(0xd6, 0xe4, 0xf4));
    palette.setColor(QPalette::ButtonText, QColor(0x0b, 0x2a, 0x52));
    palette.setColor(QPalette::Highlight, QColor(0x34, 0x70, 0xc0));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(17, 105, 112));
    palette.setColor(QPalette::ToolTipText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x7d, 0x8b, 0x9c));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x5d, 0x6b, 0x7c));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x7d, 0x8b, 0x9c));
    return palette;
}

} // namespace

QColor whiteBackground()
{
    return QColor(255, 255, 255);
}

QColor panelBackground()
{
    return QColor(198, 216, 232);
}

QColor formBackground()
{
    return QColor(222, 232, 244);
}

QColor editBackground()
{
    return QColor(255, 255, 255);
}

QFont windowFont()
{
    return fontOf(sansFamily(), 11, false);
}

QFont tableFont()
{
    return fontOf(serifFamily(), 13, true);
}

QFont satelliteFont()
{
    return fontOf(serifFamily(), 15, true);
}

QFont hintFont()
{
    return fontOf(hintFamily(), 11, false);
}

void setOwnBackground(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, colour);
    widget.setPalette(palette);
}

void apply(QApplication& application, const HintTiming& timing)
{
    application.setStyle(new SkinStyle(new HintTimingStyle(timing)));
    application.setPalette(blueGlossPalette(application.style()->standardPalette()));
    application.setFont(windowFont());
    QToolTip::setPalette(application.palette());
    QToolTip::setFont(hintFont());
}

} // namespace veltro::theme
