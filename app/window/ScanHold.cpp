#include "app/window/ScanHold.h"

#include <QCheckBox>
#include <QPushButton>

namespace veltro {

void ScanHold::begin()
{
    if (m_holding)
        return;
    m_holding = true;
    m_rowAppended = false;
    m_saveWas = m_controls.save->isEnabled();
    m_compareWas = m_controls.compare->isEnabled();
    m_exportWas = m_controls.exportButton->isEnabled();
    for (QWidget* control : {m_controls.chooser, static_cast<QWidget*>(m_controls.filterOn),
                             static_cast<QWidget*>(m_controls.ntv), static_cast<QWidget*>(m_controls.tri),
                             static_cast<QWidget*>(m_controls.save), static_cast<QWidget*>(m_controls.compare),
                             static_cast<QWidget*>(m_controls.exportButton), static_cast<QWidget*>(m_controls.watch)})
        control->setEnabled(false);
}

void ScanHold::rowAppended()
{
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
    const bool filtering = m_controls.filterOn->isChecked();
    m_controls.ntv->setEnabled(filtering);
    m_controls.tri->setEnabled(filtering);
    m_controls.save->setEnabled(m_saveWas || m_rowAppended);
    m_controls.compare->setEnabled(succeeded || m_compareWas);
    m_controls.exportButton->setEnabled(succeeded || m_exportWas);
    m_controls.watch->setEnabled(true);
}

} // namespace veltro
