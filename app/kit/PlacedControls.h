#pragma once

#include <QRect>
#include <QString>
#include <QStringView>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

namespace veltro {

// Controls of the designed main window, each named and put at its designed place.

template <typename W> W* placed(W* widget, const QString& name, QRect geometry)
{
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

// A caption, its text at the top left.
QLabel* placedLabel(QWidget* parent, const QString& name, const QString& text, QRect geometry);

QCheckBox* placedCheckBox(QWidget* parent, const QString& name, const QString& text, QRect geometry);

// A button with a 32-pixel picture beside its caption, drawn as the skin's `section`.
QPushButton* pictureButton(QWidget* parent, const QString& name, const QString& text, QStringView picture,
                           const char* section, QRect geometry);

} // namespace veltro
