#pragma once

#include "app/settings/HintTiming.h"

#include <QProxyStyle>

namespace veltro {

// Fusion with the program's hint timing: a hint comes up as soon as the mouse rests on a
// control and is drawn slightly translucent, as the skin's hints are.
class HintTimingStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit HintTimingStyle(HintTiming timing);

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

private:
    HintTiming m_timing;
};

} // namespace veltro
