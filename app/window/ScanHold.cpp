/*
 * Disables a group of controls during a scan and works out their states afterwards. begin() notes
 * whether Save, Compare and Export were enabled, rowAppended() notes that the table got a row, and
 * end() combines these with the scan's success. A begin() while holding and an end() without one
 * do nothing.
 */
#include "app/window/ScanHold.h"

#include <QCheckBox>
#include <QPushButton>

#include <initializer_list>

namespace veltro {

void ScanHold::begin()
{
    // A second begin() would note the buttons as disabled, and end() could then not restore them.
    if (m_holding)
        return;
    m_holding = true;
    m_rowAppended = false;
    m_saveWas = m_controls.save->isEnabled();
    m_compareWas = m_controls.compare->isEnabled();
    m_exportWas = m_controls.exportButton->isEnabled();
    // The list's type is spelled out because the controls are of different widget classes.
    for (QWidget* control : std::initializer_list<QWidget*>{m_controls.chooser, m_controls.filterOn, m_controls.ntv,
                                                            m_controls.tri, m_controls.save, m_controls.compare,
                                                            m_controls.exportButton, m_controls.watch})
        control->setEnabled(false);
}

void ScanHold::rowAppended()
{
    // Outside a hold there is no end() to wait for, so Save is enabled at once.
    if (m_holding)
        m_rowAppended = true;
    else
        m_controls.save->setEnabled(true);
}

void ScanHold::end(bool succeeded)
{
    if (!m_holding)
        return;
    m_holding = false;
    m_controls.chooser->setEnabled(true);
    m_controls.filterOn->setEnabled(true);
    // The provider boxes follow the filter box rather than a saved state.
    const bool filtering = m_controls.filterOn->isChecked();
    m_controls.ntv->setEnabled(filtering);
    m_controls.tri->setEnabled(filtering);
    // One appended row is enough for Save, even if the scan then failed.
    m_controls.save->setEnabled(m_saveWas || m_rowAppended);
    m_controls.compare->setEnabled(succeeded || m_compareWas);
    m_controls.exportButton->setEnabled(succeeded || m_exportWas);
    m_controls.watch->setEnabled(true);
}

} // namespace veltro
