/*
 * Gives the whole application its look: a style, a palette, fonts and one style sheet, all
 * installed by apply(). The palette reaches what the sheet leaves unstyled, and several colours
 * stand in both, so a change to one has to be made in the other as well. Fonts are chosen at run
 * time from lists of families in order of preference. The sheet tells apart widgets of one class
 * by their skinSection property, which the code that builds them sets.
 */
#include "app/window/Theme.h"

#include "app/window/HintTimingStyle.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QToolTip>

namespace veltro::theme {

using namespace Qt::StringLiterals;

namespace {

// The first of the families that is installed, or the last one, a generic name that the
// system always resolves. The font gets that one family only: with a list, Qt asks the system
// for fallbacks of every family it skips and of the one it takes, each a full sort of all the
// fonts, which made a third of the start's font work.
QString installedFamily(const QStringList& families)
{
    // The list is asked for on each call and nothing is cached, so every font function below
    // repeats the lookup. The order of the argument decides, not that of the system: if only
    // Liberation Sans and DejaVu Sans are installed, windowFont() passes over its first two names
    // and takes Liberation Sans.
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : families) {
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    }
    // Reached without any check that the family exists. The list must not be empty, since last()
    // on an empty list is invalid.
    return families.last();
}

// Fonts of the original look first, then the metric-compatible free ones that Debian has.
QFont fontOf(const QStringList& families, int pixelSize, bool bold)
{
    QFont font(installedFamily(families));
    // A size in pixels keeps the text in step with control geometry that is also given in pixels;
    // a size in points would change with the screen's logical DPI.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QStringList serifFamilies()
{
    return {u"Times New Roman"_s, u"Liberation Serif"_s, u"DejaVu Serif"_s, u"serif"_s};
}

// Hints: dark teal with a black line above and below. The skin names the window-text colour
// for their text, but black on this teal is hard to read, so they use white.
const QString HintSheet = uR"(
QToolTip {
    background-color: rgb(17, 105, 112);
    color: #ffffff;
    border: none;
    border-top: 1px solid #000000;
    border-bottom: 1px solid #000000;
    padding: 12px 11px 12px 11px;
}
)"_s;

// The skinSection selectors compare the whole value, so the bold rule for BUTTON does not touch
// BUTTON_BIG. Qt matches them when a widget is polished; a property changed later shows only after
// the widget is polished again. QFrame rules also reach QLabel, which derives from it. Among rules
// of equal weight the later one wins: pressed has to follow hover, because a button under the
// mouse is in both states.
const QString ControlSheet = uR"(
QGroupBox {
    border: 1px solid #5b86bf;
    border-radius: 5px;
    margin-top: 7px;
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f3f8fd, stop:0.08 #dfeaf7, stop:1 #cddcee);
}
QGroupBox::title {
    subcontrol-origin: margin;
    subcontrol-position: top left;
    left: 8px;
    padding: 0px 3px;
    color: #0d3b78;
    background-color: rgb(222, 232, 244);
    border: 1px solid #5b86bf;
    border-radius: 3px;
}
QGroupBox[skinSection="GROUPBOX"] QLabel { background: transparent; }

QPushButton {
    color: #0b2a52;
    border: 1px solid #4f7db8;
    border-radius: 4px;
    padding: 2px 6px;
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1,
        stop:0 #fbfdff, stop:0.48 #dbe9f8, stop:0.52 #bfd6f1, stop:1 #a9c7ec);
}
QPushButton:hover {
    border-color: #2f63a8;
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1,
        stop:0 #ffffff, stop:0.48 #e6f1fc, stop:0.52 #cde1f7, stop:1 #b7d3f3);
}
QPushButton:pressed {
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1,
        stop:0 #9dbde6, stop:0.5 #b3cdee, stop:1 #d4e4f7);
}
QPushButton:focus { border-color: #1d4f8f; }
QPushButton:disabled {
    color: #7d8b9c;
    border-color: #9fb4cf;
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f2f5f9, stop:1 #d9e1ea);
}
QPushButton[skinSection="BUTTON_BIG"] {
    border-radius: 6px;
    padding: 2px 1px;
}
QPushButton[skinSection="BUTTON"] { font-weight: bold; }

QComboBox {
    color: #000000;
    border: 1px solid #5b86bf;
    border-radius: 3px;
    padding: 1px 4px;
    background-color: #ffffff;
    selection-background-color: #3470c0;
}
QComboBox:hover { border-color: #2f63a8; }
QComboBox::drop-down {
    width: 16px;
    border-left: 1px solid #5b86bf;
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1,
        stop:0 #fbfdff, stop:0.48 #dbe9f8, stop:0.52 #bfd6f1, stop:1 #a9c7ec);
}
/* The arrow is drawn by DropDownList. */
QComboBox QAbstractItemView {
    border: 1px solid #5b86bf;
    background-color: #ffffff;
    selection-background-color: #3470c0;
    selection-color: #ffffff;
}

QCheckBox { color: #000000; spacing: 4px; }
QCheckBox:disabled { color: #7d8b9c; }

QLineEdit {
    color: #000000;
    border: 1px solid #5b86bf;
    border-radius: 2px;
    padding: 0px 2px;
}
QLineEdit:disabled { color: #5d6b7c; }

QProgressBar {
    border: 1px solid #5b86bf;
    border-radius: 3px;
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e9eff7, stop:1 #ffffff);
}
QProgressBar::chunk {
    border-radius: 2px;
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1,
        stop:0 #9fd7ff, stop:0.5 #3a8ee6, stop:1 #1f62b8);
}

QFrame[skinSection="PANEL"] {
    background-color: rgb(198, 216, 232);
    border-top: 1px solid #8fb0d6;
}
QFrame[skinSection="CHECKBOX"] { background-color: rgb(172, 221, 233); }

QHeaderView::section {
    color: #0b2a52;
    padding: 1px 3px;
    border: none;
    border-right: 1px solid #7fa3cf;
    border-bottom: 1px solid #5b86bf;
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1,
        stop:0 #fbfdff, stop:0.48 #dbe9f8, stop:0.52 #c7dbf2, stop:1 #b3cdee);
}
QHeaderView::section:hover {
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1,
        stop:0 #ffffff, stop:0.5 #e6f1fc, stop:1 #c5dcf5);
}
QTableView {
    border: 1px solid #7fa3cf;
    gridline-color: #a9bfd8;
    selection-background-color: #3470c0;
    selection-color: #ffffff;
}
)"_s;

// Takes the palette by value and replaces only the roles named here; the others, such as the
// normal Text colour, stay as the style supplied them.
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
    // setColor without a group writes the active, inactive and disabled colours alike, so these
    // disabled shades must come after the general ones or they would be overwritten with them.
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

// Serves as the alternate row colour in the palette; the PANEL rule of the sheet repeats the same
// numbers.
QColor panelBackground()
{
    return QColor(198, 216, 232);
}

// The window colour of the palette, repeated in the sheet as the background of group box titles,
// which lets a title blend with the form around it.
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
    return fontOf(
        {u"MS Sans Serif"_s, u"Microsoft Sans Serif"_s, u"Liberation Sans"_s, u"DejaVu Sans"_s, u"sans-serif"_s}, 11,
        false);
}

QFont tableFont()
{
    return fontOf(serifFamilies(), 13, true);
}

QFont satelliteFont()
{
    return fontOf(serifFamilies(), 15, true);
}

QFont hintFont()
{
    return fontOf({u"Tahoma"_s, u"DejaVu Sans"_s, u"sans-serif"_s}, 11, false);
}

// The style goes first because the palette starts from the standard palette of the style then in
// force. The application takes ownership of the new style object.
void apply(QApplication& application, const HintTiming& timing)
{
    application.setStyle(new HintTimingStyle(timing));
    application.setPalette(blueGlossPalette(application.style()->standardPalette()));
    application.setFont(windowFont());
    QToolTip::setFont(hintFont());
    // Both sheets go in as one string, since each call to setStyleSheet replaces the sheet set
    // before.
    application.setStyleSheet(ControlSheet + HintSheet);
}

} // namespace veltro::theme
