#include "app/kit/HintTimingStyle.h"

#include <QStyleFactory>

namespace veltro {

namespace {

// The skin draws hints at 6 percent transparency.
constexpr int HintOpacity = 240;

} // namespace

HintTimingStyle::HintTimingStyle(HintTiming timing)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), m_timing(timing)
{}

int HintTimingStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_ToolTip_WakeUpDelay:
        return int(m_timing.pause.count());
    case SH_ToolTip_FallAsleepDelay:
        // Moving on to the next control shows its hint at once as well.
        return int(m_timing.hidePause.count());
    case SH_ToolTipLabel_Opacity:
        return HintOpacity;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

} // namespace veltro
