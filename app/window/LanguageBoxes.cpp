/*
 * Answers the scan's language questions straight from the check boxes and keeps no copy of their
 * state. isTicked() and otherCode() tolerate boxes not yet attached, while otherToggled(),
 * settings() and apply() dereference them and so need attach() first.
 */
#include "app/window/LanguageBoxes.h"

#include "app/kit/Theme.h"

#include <QCheckBox>
#include <QLineEdit>

namespace veltro {

bool LanguageBoxes::isTicked(Language language) const
{
    const auto ticked = [](const QCheckBox* box) { return box && box->isChecked(); };
    switch (language) {
    case Language::Rus:
        return ticked(m_boxes.rus);
    case Language::Ukr:
        return ticked(m_boxes.ukr);
    case Language::Bel:
        return ticked(m_boxes.bel);
    case Language::Other:
        return ticked(m_boxes.other);
    }
    // A value that matches no case counts as not ticked.
    return false;
}

QString LanguageBoxes::otherCode() const
{
    return m_boxes.otherCode ? m_boxes.otherCode->text() : QString();
}

void LanguageBoxes::otherToggled()
{
    const bool ticked = m_boxes.other->isChecked();
    theme::setOwnBackground(*m_boxes.otherCode, ticked ? theme::editBackground() : theme::formBackground());
    m_boxes.otherCode->setEnabled(ticked);
}

LanguageSettings LanguageBoxes::settings() const
{
    return {m_boxes.rus->isChecked(), m_boxes.ukr->isChecked(), m_boxes.bel->isChecked(), m_boxes.other->isChecked(),
            m_boxes.otherCode->text()};
}

void LanguageBoxes::apply(const LanguageSettings& settings)
{
    m_boxes.rus->setChecked(settings.rus);
    m_boxes.ukr->setChecked(settings.ukr);
    m_boxes.bel->setChecked(settings.bel);
    // A real change here emits toggled, through which the window runs otherToggled(); setting the
    // same state again emits nothing.
    m_boxes.other->setChecked(settings.oth);
    m_boxes.otherCode->setText(settings.otherText.left(OtherCodeLength));
}

} // namespace veltro
