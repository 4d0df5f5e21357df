#pragma once

#include "app/settings/HintTiming.h"

#include <QColor>
#include <QFont>

class QApplication;
class QWidget;

namespace veltro::theme {

// A blue, glossy look on top of Fusion. Controls name the part of the look that draws them
// through the dynamic property below, so that the look stays in one place (SkinStyle).
inline constexpr char SectionProperty[] = "skinSection";

// The three backgrounds the channel table can be given.
QColor whiteBackground();
QColor panelBackground(); // also the list colour the table starts with
QColor formBackground();  // the window's own background

// An edit field's background while it is enabled; the window's background greys it out.
QColor editBackground();

QFont windowFont();
QFont tableFont();
QFont satelliteFont();
QFont hintFont();

// The background an edit field or a list shows behind its text, for that widget alone.
void setOwnBackground(QWidget& widget, const QColor& colour);

// Installs the style, palette and fonts on the whole application.
void apply(QApplication& application, const HintTiming& timing);

} // namespace veltro::theme
