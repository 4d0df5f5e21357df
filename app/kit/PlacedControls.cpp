/*
 * Builds the main window's labels, check boxes and picture buttons as children of the given
 * parent, which owns them, and names and positions each through placed().
 */
#include "app/kit/PlacedControls.h"

#include "app/kit/PictureIcon.h"
#include "app/kit/Theme.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace veltro {

QLabel* placedLabel(QWidget* parent, const QString& name, const QString& text, QRect geometry)
{
    auto* result = placed(new QLabel(text, parent), name, geometry);
    result->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return result;
}

QCheckBox* placedCheckBox(QWidget* parent, const QString& name, const QString& text, QRect geometry)
{
    return placed(new QCheckBox(text, parent), name, geometry);
}

QPushButton* pictureButton(QWidget* parent, const QString& name, const QString& text, QStringView picture,
                           const char* section, QRect geometry)
{
    auto* button = placed(new QPushButton(pictureIcon(picture), text, parent), name, geometry);
    button->setIconSize(QSize(32, 32));
    // SkinStyle::polish reads this property to choose the font, so it is set here, before the
    // button is first shown.
    button->setProperty(theme::SectionProperty, QString::fromLatin1(section));
    return button;
}

} // namespace veltro
