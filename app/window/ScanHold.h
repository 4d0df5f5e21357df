#pragma once

class QCheckBox;
class QPushButton;
class QWidget;

namespace veltro {

// While a scan fills the table, nothing may put another satellite's rows into it or store
// the half-read table: the satellite chooser, the provider filter, Save, Compare and Export
// are held back, and afterwards given the states the scan leaves them in. So is the change
// watch's button, whose downloads would share the scan's cache file. The language boxes stay
// live, since the scan reads them row by row.
class ScanHold
{
public:
    struct Controls
    {
        QWidget* chooser = nullptr;
        QCheckBox* filterOn = nullptr;
        QCheckBox* ntv = nullptr;
        QCheckBox* tri = nullptr;
        QPushButton* save = nullptr;
        QPushButton* compare = nullptr;
        QPushButton* exportButton = nullptr;
        QPushButton* watch = nullptr;
    };

    explicit ScanHold(const Controls& controls) : m_controls(controls) {}

    void begin();
    // The scan appended a channel: Save is offered once the scan ends.
    void rowAppended();
    // A scan that read its pages offers Compare and Export; one that failed leaves them as
    // they were before it.
    void end(bool succeeded);
    bool isHolding() const { return m_holding; }

private:
    Controls m_controls;
    bool m_holding = false;
    bool m_saveWas = false;
    bool m_compareWas = false;
    bool m_exportWas = false;
    bool m_rowAppended = false;
};

} // namespace veltro
