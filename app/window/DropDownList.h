#pragma once

#include <QComboBox>

namespace veltro {

// A drop-down list with the skin's arrow, a navy triangle, drawn over the style sheet's
// drop-down button. A picture named in the style sheet would do the same, but the style sheet
// loads it through Qt's image plugins while the first control is polished, at every start.
class DropDownList : public QComboBox
{
    Q_OBJECT

public:
    explicit DropDownList(QWidget* parent = nullptr);

    // 9 by 6 pixels, centred in the drop-down button.
    QRect arrowRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace veltro
