#pragma once

#include <QStringView>

namespace veltro {

// True when some run of three consecutive characters of text equals code, compared exactly
// and case-sensitively; false for a text shorter than three characters.
bool HasCode(QStringView text, QStringView code);

// The provider filter of a load, as the three filter boxes stand.
struct ProviderFilter
{
    bool on = false;
    bool ntv = false; // "NTV"
    bool tri = false; // "Tri"

    // Off, every record passes; on, only those whose transponder text carries the code of a
    // ticked provider box, so with no box ticked none passes.
    bool passes(QStringView transponder) const;
};

} // namespace veltro
