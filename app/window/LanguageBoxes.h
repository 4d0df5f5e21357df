#pragma once

#include "app/settings/SettingsFile.h"
#include "scan/LanguageFilter.h"

#include <QString>

class QCheckBox;
class QLineEdit;

namespace veltro {

// The scan's language choice: the window's language boxes and the field of the other
// language's code, read at the moment the filter asks. It is made before the window, since
// the chart parser reads through it, and is given the boxes once the window has laid them out;
// until then nothing is ticked.
class LanguageBoxes : public LanguageChoice
{
public:
    // Typing stops at three characters; a longer stored code is cut the same way.
    static constexpr int OtherCodeLength = 3;

    struct Boxes
    {
        QCheckBox* rus = nullptr;
        QCheckBox* ukr = nullptr;
        QCheckBox* bel = nullptr;
        QCheckBox* other = nullptr;
        QLineEdit* otherCode = nullptr;
    };

    void attach(const Boxes& boxes) { m_boxes = boxes; }

    bool isTicked(Language language) const override;
    QString otherCode() const override;

    // The field of the other code takes typing, on the colour of a field, only while its box
    // is ticked.
    void otherToggled();

    // As the settings file keeps them, and back.
    LanguageSettings settings() const;
    void apply(const LanguageSettings& settings);

private:
    Boxes m_boxes;
};

} // namespace veltro
