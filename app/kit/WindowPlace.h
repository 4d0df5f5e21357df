#pragma once

class QWidget;

namespace veltro {

// Puts `window` centred on `over` (the main window), kept on that window's screen when it would
// stick out of it. For the windows the main window opens, at their first showing.
void centreOnWindow(QWidget& window, const QWidget& over);

} // namespace veltro
