/*
 * Decides by three-letter codes which transponder texts a load keeps.
 */
#include "bases/ProviderFilter.h"

namespace veltro {

bool HasCode(QStringView text, QStringView code)
{
    if (code.size() != 3 || text.size() < 3)
        return false;
    // The last start is size - 3, so a five-character text is tried at 0, 1 and 2.
    for (qsizetype i = 0; i + 3 <= text.size(); ++i) {
        if (text.sliced(i, 3) == code)
            return true;
    }
    return false;
}

bool ProviderFilter::passes(QStringView transponder) const
{
    if (!on)
        return true;
    return (ntv && HasCode(transponder, u"NTV")) || (tri && HasCode(transponder, u"Tri"));
}

} // namespace veltro
