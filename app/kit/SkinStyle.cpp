/*
 * Paints the program's widgets with blue gradients and thin borders over a base style, which
 * handles what is not overridden here. Qt asks for measures and for drawing in separate calls, so
 * the numbers in both must agree: a border painted one pixel wide is also a pixel left out of the
 * contents. polish sets up a widget's font, palette or margins beforehand, chosen by its section
 * property or its class. The drawing overrides paint the cases they know and return, and pass the
 * rest to QProxyStyle. Nothing is remembered between calls.
 */
#include "app/kit/SkinStyle.h"

#include "app/kit/Theme.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QPushButton>
#include <QStyleOption>

namespace veltro {

namespace {

using Stops = QGradientStops;

// The common border: group boxes, line edits, drop-down lists, the progress bar's groove and the
// header's bottom line use it, so a change here shows on all of them.
const QColor ControlBorder(0x5b, 0x86, 0xbf);
const QColor HoverBorder(0x2f, 0x63, 0xa8);
const QColor ButtonBorder(0x4f, 0x7d, 0xb8);
const QColor FocusBorder(0x1d, 0x4f, 0x8f);
const QColor DisabledBorder(0x9f, 0xb4, 0xcf);
const QColor TitleText(0x0d, 0x3b, 0x78);
const QColor TitleBackground(222, 232, 244);
const QColor PanelLine(0x8f, 0xb0, 0xd6);
const QColor TableBorder(0x7f, 0xa3, 0xcf);
const QColor GridLine(0xa9, 0xbf, 0xd8);

// Group boxes: the frame starts this far down, the title sits across its top edge.
constexpr int GroupFrameTop = 7;
constexpr int GroupTitleLeft = 8;
// Blank space between the title's border and its text, left and right. subControlRect adds it and
// drawGroupBox takes it off again, so both must use this constant.
constexpr int GroupTitlePadding = 3;
// Without the button's own left border, for which subControlRect adds one more pixel.
constexpr int DropDownWidth = 16;
constexpr int HintMargin = 11;

// A null widget or one without the property gives an empty string, which equals none of the
// section names, so callers need no check of their own.
QString sectionOf(const QWidget* widget)
{
    return widget ? widget->property(theme::SectionProperty).toString() : QString();
}

// The gradient lies in the painter's coordinates, not relative to the shape filled with it: pass
// the rectangle about to be painted, or the stops fall in the wrong place.
QLinearGradient vertical(const QRectF& rect, const Stops& stops)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setStops(stops);
    return gradient;
}

// The two middle stops lie close together to give a glossy break: on a button 25 pixels high the
// change from 0.48 to 0.52 takes a single pixel.
Stops buttonFace()
{
    return {{0.0, QColor(0xfb, 0xfd, 0xff)},
            {0.48, QColor(0xdb, 0xe9, 0xf8)},
            {0.52, QColor(0xbf, 0xd6, 0xf1)},
            {1.0, QColor(0xa9, 0xc7, 0xec)}};
}

// A 1-pixel border just inside rect, with square corners.
void drawSquareBorder(QPainter* painter, const QRect& rect, const QColor& colour)
{
    painter->save();
    painter->setPen(colour);
    painter->setBrush(Qt::NoBrush);
    // drawRect with a 1-pixel pen covers one pixel more than the width and height it is given: for
    // a 100 by 20 area it must get 99 by 19.
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

// A 1-pixel border on the pixel grid, filled.
void drawRoundedBox(QPainter* painter, const QRect& rect, qreal radius, const QColor& border, const QBrush& fill)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(border, 1));
    painter->setBrush(fill);
    // The pen is centred on the path, so the half pixel makes it fill whole pixels: across a width
    // of 20 the path runs from 0.5 to 19.5, and the line covers 0 to 1 and 19 to 20. Without it,
    // antialiasing would smear the line over two pixels.
    painter->drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter->restore();
}

// Chooses border and gradient from the state. Disabled rules out all other looks, pressed or
// checked comes before hover, and focus is tested last so that its border replaces the hover
// border.
void drawButtonFace(const QStyleOption* option, QPainter* painter, const QWidget* widget)
{
    const bool big = sectionOf(widget) == QLatin1String("BUTTON_BIG");
    const QStyle::State state = option->state;
    QColor border = ButtonBorder;
    Stops face = buttonFace();
    if (!(state & QStyle::State_Enabled)) {
        border = DisabledBorder;
        face = {{0.0, QColor(0xf2, 0xf5, 0xf9)}, {1.0, QColor(0xd9, 0xe1, 0xea)}};
    } else {
        if (state & (QStyle::State_Sunken | QStyle::State_On)) {
            face = {{0.0, QColor(0x9d, 0xbd, 0xe6)}, {0.5, QColor(0xb3, 0xcd, 0xee)}, {1.0, QColor(0xd4, 0xe4, 0xf7)}};
        } else if (state & QStyle::State_MouseOver) {
            border = HoverBorder;
            face = {{0.0, QColor(0xff, 0xff, 0xff)},
                    {0.48, QColor(0xe6, 0xf1, 0xfc)},
                    {0.52, QColor(0xcd, 0xe1, 0xf7)},
                    {1.0, QColor(0xb7, 0xd3, 0xf3)}};
        }
        if (state & QStyle::State_HasFocus)
            border = FocusBorder;
    }
    drawRoundedBox(painter, option->rect, big ? 6 : 4, border, vertical(option->rect, face));
}

void drawGroupBox(const QStyleOptionGroupBox* box, QPainter* painter, const QStyle* style, const QWidget* widget)
{
    // The rectangles come from the style's own subControlRect, so the painting follows the same
    // geometry as the layout of the box's contents. The frame is painted first because the title
    // box covers part of its top edge.
    const QRect frame = style->subControlRect(QStyle::CC_GroupBox, box, QStyle::SC_GroupBoxFrame, widget);
    drawRoundedBox(
        painter, frame, 5, ControlBorder,
        vertical(frame,
                 {{0.0, QColor(0xf3, 0xf8, 0xfd)}, {0.08, QColor(0xdf, 0xea, 0xf7)}, {1.0, QColor(0xcd, 0xdc, 0xee)}}));
    if (box->text.isEmpty())
        return;
    const QRect title = style->subControlRect(QStyle::CC_GroupBox, box, QStyle::SC_GroupBoxLabel, widget);
    drawRoundedBox(painter, title, 3, ControlBorder, TitleBackground);
    painter->save();
    painter->setPen(TitleText);
    // Takes off the border pixel and the padding that subControlRect added: a text 60 wide has a
    // title box of 68, and 4 off either side leaves 60 again.
    painter->drawText(title.adjusted(1 + GroupTitlePadding, 1, -1 - GroupTitlePadding, -1),
                      Qt::AlignCenter | Qt::TextShowMnemonic, box->text);
    painter->restore();
}

// A navy triangle, 9 by 6 pixels, in the middle of the drop-down button.
void drawDropDownArrow(QPainter* painter, const QRect& button, bool enabled)
{
    const QRectF box = QRectF(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(9, 6), button))
                           .adjusted(0.5, 0.5, -0.5, -0.5);
    const QPolygonF triangle{box.topLeft(), box.topRight(), QPointF(box.center().x(), box.bottom())};
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(enabled ? QColor(0x0d, 0x3b, 0x78) : DisabledBorder);
    painter->drawPolygon(triangle);
    painter->restore();
}

// Paints the whole box first, then the drop-down button over its right end. The button is a plain
// rectangle, so it is clipped to a rounded path one pixel inside the box; otherwise it would cover
// the border and square off the right corners.
void drawComboBox(const QStyleOptionComboBox* combo, QPainter* painter, const QStyle* style, const QWidget* widget)
{
    const bool hover = (combo->state & QStyle::State_Enabled) && (combo->state & QStyle::State_MouseOver);
    drawRoundedBox(painter, combo->rect, 3, hover ? HoverBorder : ControlBorder, QColor(Qt::white));
    if (!(combo->subControls & QStyle::SC_ComboBoxArrow))
        return;
    const QRect button = style->subControlRect(QStyle::CC_ComboBox, combo, QStyle::SC_ComboBoxArrow, widget);
    QPainterPath inside;
    inside.addRoundedRect(QRectF(combo->rect).adjusted(1, 1, -1, -1), 2, 2);
    painter->save();
    painter->setClipPath(inside);
    painter->fillRect(button, vertical(button, buttonFace()));
    painter->setPen(ControlBorder);
    painter->drawLine(button.topLeft(), button.bottomLeft());
    painter->restore();
    // The button's first column is its border line, so the arrow is centred in the 16 pixels after
    // it.
    drawDropDownArrow(painter, button.adjusted(1, 0, 0, 0), combo->state & QStyle::State_Enabled);
}

void drawHeaderSection(const QStyleOption* option, QPainter* painter)
{
    const QRect rect = option->rect;
    const Stops face =
        (option->state & QStyle::State_MouseOver)
            ? Stops{{0.0, QColor(0xff, 0xff, 0xff)}, {0.5, QColor(0xe6, 0xf1, 0xfc)}, {1.0, QColor(0xc5, 0xdc, 0xf5)}}
            : Stops{{0.0, QColor(0xfb, 0xfd, 0xff)},
                    {0.48, QColor(0xdb, 0xe9, 0xf8)},
                    {0.52, QColor(0xc7, 0xdb, 0xf2)},
                    {1.0, QColor(0xb3, 0xcd, 0xee)}};
    painter->fillRect(rect, vertical(rect, face));
    painter->save();
    painter->setPen(TableBorder);
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->setPen(ControlBorder);
    // Drawn after the right-hand line, so the corner pixel takes this colour and the bottom line
    // runs unbroken under all sections.
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->restore();
}

void drawGauge(const QStyleOptionProgressBar* bar, QPainter* painter)
{
    // One pixel in on every side, so that the bar does not cover the border drawn with the groove.
    const QRect inner = bar->rect.adjusted(1, 1, -1, -1);
    // Widened to 64 bits because the difference of two ints can overflow an int. An empty range,
    // as with a busy indicator whose minimum and maximum are both 0, draws no bar and also avoids
    // a division by zero.
    const qint64 range = qint64(bar->maximum) - bar->minimum;
    if (range <= 0 || bar->progress <= bar->minimum)
        return;
    const qreal done = qMin(1.0, qreal(qint64(bar->progress) - bar->minimum) / qreal(range));
    const QRect chunk(inner.topLeft(), QSize(qRound(inner.width() * done), inner.height()));
    // A small share can round to nothing: 1 of 1000 on 100 pixels is 0.1, which gives width 0. A
    // quarter done gives 25.
    if (chunk.width() <= 0)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(vertical(
        chunk, {{0.0, QColor(0x9f, 0xd7, 0xff)}, {0.5, QColor(0x3a, 0x8e, 0xe6)}, {1.0, QColor(0x1f, 0x62, 0xb8)}}));
    painter->drawRoundedRect(QRectF(chunk), 2, 2);
    painter->restore();
}

// The popup of a drop-down list, or the list inside it.
bool isListOfDropDown(const QWidget* widget)
{
    if (!widget)
        return false;
    // The popup's class is private to Qt, so it can only be recognised by its class name. If that
    // name stopped matching, the popup would quietly lose the looks chosen through this function.
    if (widget->inherits("QComboBoxPrivateContainer"))
        return true;
    return qobject_cast<const QAbstractItemView*>(widget) && widget->parentWidget() &&
           widget->parentWidget()->inherits("QComboBoxPrivateContainer");
}

bool isHintLabel(const QWidget* widget)
{
    return widget && widget->inherits("QTipLabel");
}

} // namespace

// QProxyStyle takes ownership of the base style.
SkinStyle::SkinStyle(QStyle* base) : QProxyStyle(base) {}

// Runs before a widget is shown. The base style goes first so that the settings below have the
// last word. Only the first matching branch applies, so a section name takes precedence over the
// widget's class. The names are compared whole: BUTTON_BIG does not match BUTTON and gets no bold
// font here.
void SkinStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    const QString section = sectionOf(widget);
    if (section == QLatin1String("BUTTON")) {
        QFont font = widget->font();
        font.setBold(true);
        widget->setFont(font);
    } else if (section == QLatin1String("PANEL") || section == QLatin1String("CHECKBOX")) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window,
                         section == QLatin1String("PANEL") ? theme::panelBackground() : QColor(172, 221, 233));
        widget->setPalette(palette);
        // A child widget does not fill its background by default, and the palette colour set above
        // would not show.
        widget->setAutoFillBackground(true);
    } else if (qobject_cast<QComboBox*>(widget)) {
        // Black text, where the buttons' is dark blue.
        QPalette palette = widget->palette();
        // Only these two colour groups are changed, so a disabled list keeps the greyed text of
        // its palette.
        palette.setColor(QPalette::Active, QPalette::ButtonText, Qt::black);
        palette.setColor(QPalette::Inactive, QPalette::ButtonText, Qt::black);
        widget->setPalette(palette);
    } else if (isListOfDropDown(widget)) {
        // The open list: white, with the window's blue selection.
        QPalette palette = widget->palette();
        // Both roles are needed because this branch serves two widgets: the popup frame fills
        // itself from Window, the list inside it from Base.
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::Base, Qt::white);
        widget->setPalette(palette);
    } else if (isHintLabel(widget)) {
        // With the margin from HintMargin, 11 pixels left and right and 12 above and below
        // inside the black lines.
        widget->setContentsMargins(0, 2, 0, 2);
    }
}

// Each case narrows by widget class before painting, since Qt uses the same element for several
// kinds of widget. A break leads to the base style at the end; a return means the element is
// finished, even where nothing was drawn.
void SkinStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    switch (element) {
    case PE_PanelLineEdit:
        if (qobject_cast<const QLineEdit*>(widget)) {
            drawRoundedBox(painter, option->rect, 2, ControlBorder, option->palette.base());
            return;
        }
        break;
    case PE_FrameLineEdit:
        if (qobject_cast<const QLineEdit*>(widget))
            return; // drawn with the panel
        break;
    case PE_Frame:
        if (qobject_cast<const QAbstractItemView*>(widget)) {
            drawSquareBorder(painter, option->rect, TableBorder);
            return;
        }
        break;
    case PE_FrameFocusRect:
        // A button shows focus by its border; the other controls as the base style does.
        if (qobject_cast<const QPushButton*>(widget))
            return;
        break;
    case PE_FrameMenu:
        if (isListOfDropDown(widget)) {
            drawSquareBorder(painter, option->rect, ControlBorder);
            return;
        }
        break;
    case PE_PanelTipLabel:
        // Lines run along the top and bottom only; the sides stay open.
        painter->fillRect(option->rect, option->palette.toolTipBase());
        painter->save();
        painter->setPen(Qt::black);
        painter->drawLine(option->rect.topLeft(), option->rect.topRight());
        painter->drawLine(option->rect.bottomLeft(), option->rect.bottomRight());
        painter->restore();
        return;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// For a push button only the bevel is painted here. Its icon and caption are a separate element
// left to the base style, and subElementRect gives the room they have inside the border.
void SkinStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
    switch (element) {
    case CE_PushButtonBevel:
        drawButtonFace(option, painter, widget);
        return;
    case CE_ProgressBarGroove:
        drawRoundedBox(painter, option->rect, 3, ControlBorder,
                       vertical(option->rect, {{0.0, QColor(0xe9, 0xef, 0xf7)}, {1.0, QColor(Qt::white)}}));
        return;
    case CE_ProgressBarContents:
        if (const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option)) {
            drawGauge(bar, painter);
            return;
        }
        break;
    case CE_HeaderSection:
        drawHeaderSection(option, painter);
        return;
    case CE_HeaderEmptyArea:
        painter->fillRect(option->rect, vertical(option->rect, buttonFace()));
        return;
    case CE_ShapedFrame:
        // A panel gets a single line along its top; its background comes from the palette set in
        // polish. Other frames go to the base style.
        if (sectionOf(widget) == QLatin1String("PANEL")) {
            painter->save();
            painter->setPen(PanelLine);
            painter->drawLine(option->rect.topLeft(), option->rect.topRight());
            painter->restore();
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void SkinStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                   const QWidget* widget) const
{
    if (control == CC_GroupBox) {
        if (const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option)) {
            // Passing this style, not the base, makes the helper's subControlRect calls reach the
            // override below.
            drawGroupBox(box, painter, this, widget);
            return;
        }
    }
    if (control == CC_ComboBox) {
        // Editable lists keep the base look throughout. subControlRect makes the same test, and
        // the two must stay alike, or the arrow would be painted in one place and measured in
        // another.
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option); combo && !combo->editable) {
            drawComboBox(combo, painter, this, widget);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect SkinStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                                const QWidget* widget) const
{
    if (control == CC_GroupBox) {
        if (const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option)) {
            const QRect frame = option->rect.adjusted(0, GroupFrameTop, 0, 0);
            QRect title;
            if (!box->text.isEmpty()) {
                const QSize text = box->fontMetrics.size(Qt::TextShowMnemonic, box->text);
                // The extra 2 in each direction is the title's border: text of 60 by 14 gives a
                // box of 68 by 16.
                title = QRect(option->rect.left() + GroupTitleLeft, option->rect.top(),
                              text.width() + 2 * GroupTitlePadding + 2, text.height() + 2);
            }
            switch (subControl) {
            case SC_GroupBoxFrame:
                return frame;
            case SC_GroupBoxLabel:
                return title;
            case SC_GroupBoxContents: {
                // Contents start below the title or the frame's top border, whichever is lower.
                // With a title 16 high at 0, its last row is 15 and the contents start at 16;
                // without a title they start at 8, just under the frame line at 7.
                const int top = title.isValid() ? qMax(frame.top() + 1, title.bottom() + 1) : frame.top() + 1;
                return QRect(QPoint(frame.left() + 1, top), frame.bottomRight() - QPoint(1, 1));
            }
            default:
                return {};
            }
        }
    }
    if (control == CC_ComboBox) {
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option); combo && !combo->editable) {
            const QRect inside = option->rect.adjusted(1, 1, -1, -1);
            // The drop-down button: its own left border, then 16 pixels.
            const QRect button(inside.right() - DropDownWidth, inside.top(), DropDownWidth + 1, inside.height());
            switch (subControl) {
            case SC_ComboBoxFrame:
                return option->rect;
            case SC_ComboBoxArrow:
                return button;
            case SC_ComboBoxEditField:
                // Leaves four free pixels on both sides of the text. For a list 100 by 22 at the
                // origin, the inside runs from 1 to 98, the button from 82 to 98 and the text from
                // 5 to 77.
                return QRect(QPoint(inside.left() + 4, inside.top() + 1),
                             QPoint(button.left() - 5, inside.bottom() - 1));
            default:
                break;
            }
        }
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

QRect SkinStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    switch (element) {
    case SE_PushButtonContents: {
        // Inside the border, 6 pixels left and right and 2 above and below; 1 on the big ones.
        const int across = sectionOf(widget) == QLatin1String("BUTTON_BIG") ? 2 : 7;
        return option->rect.adjusted(across, 3, -across, -3);
    }
    case SE_HeaderLabel:
        // Right and bottom lose one pixel more than left and top, because drawHeaderSection puts
        // its lines there. sizeFromContents adds the same amounts.
        return option->rect.adjusted(3, 1, -4, -2);
    default:
        return QProxyStyle::subElementRect(element, option, widget);
    }
}

QSize SkinStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                                  const QWidget* widget) const
{
    if (type == CT_HeaderSection) {
        if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option)) {
            const QSize text = header->fontMetrics.size(0, header->text);
            // The label's margins and one line, added up: text of 50 by 14 asks for 57 by 17, and
            // SE_HeaderLabel cuts that back to exactly 50 by 14. Changing one without the other
            // would clip the caption or leave it loose.
            return {text.width() + 2 * 3 + 1, text.height() + 2 * 1 + 1};
        }
    }
    return QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
}

int SkinStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_DefaultFrameWidth:
        // Matches the one-pixel borders that drawPrimitive paints for these two; a wider frame
        // would leave a gap between border and contents.
        if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractItemView*>(widget))
            return 1;
        break;
    case PM_CheckBoxLabelSpacing:
        return 4;
    case PM_ToolTipLabelFrameWidth:
        // A hint's margin is one more than this on every side.
        return HintMargin - 1;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int SkinStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const
{
    // The hint carries a colour in a plain int. With its alpha byte the value fills all 32 bits,
    // so it comes out negative and only makes sense when read back as a QRgb.
    if (hint == SH_Table_GridLineColor)
        return int(GridLine.rgba());
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace veltro
