#pragma once

#include "receivers/ReceiverExport.h"
#include "table/ChannelRow.h"
#include "table/ChannelTuning.h"

#include <QHash>
#include <QString>
#include <QStringView>

// What the receiver writers share: which rows they can write, and the small pieces of text
// every format is made of.
namespace veltro::exporttext {

// The row's tuning fields when they name a transponder; otherwise the row is counted as left
// out (no tuning fields at all, or no transponder) and the answer is null.
const ChannelTuning* tunable(const ChannelRow& row, ReceiverExport& result);

// A channel whose kind the page did not give is taken for television: the language filter
// already left out radio and data where the page said so.
inline ServiceKind kindOf(const ChannelTuning& t)
{
    return t.kind == ServiceKind::Unknown ? ServiceKind::Television : t.kind;
}

inline bool has(int value)
{
    return value != ChannelTuning::NoValue;
}

// The polarisation's letter, as SAT>IP ('h', 'v', 'l', 'r') and VDR (the same in capitals)
// write it; a polarisation not given is taken for horizontal.
inline char polarisationLetter(Polarisation p, bool upperCase)
{
    const auto letter = [upperCase](char lower) { return upperCase ? char(lower - 'a' + 'A') : lower; };
    switch (p) {
    case Polarisation::Vertical:
        return letter('v');
    case Polarisation::Left:
        return letter('l');
    case Polarisation::Right:
        return letter('r');
    default:
        return letter('h');
    }
}

} // namespace veltro::exporttext

namespace veltro::exporttext {

// DVB-S has only QPSK: a page that names 8PSK or APSK means DVB-S2, whatever system it names
// beside it, and a tuner given DVB-S with 8PSK would not lock.
inline bool isS2(const ChannelTuning& t)
{
    return t.system == DeliverySystem::DvbS2 ||
           (t.modulation != Modulation::Unknown && t.modulation != Modulation::Qpsk);
}

// The code rate as charts and most formats write it ("3/4"), or its digits alone as SAT>IP
// and VDR write it ("34"); null for no code rate or one not given, which each format words
// its own way.
const char* fecFraction(Fec fec);
const char* fecDigits(Fec fec);

// The numeric id of a conditional access system the page names ("Irdeto 2" -> 0x0600), the
// first of its family's range; 0 for a name not known.
unsigned caSystemId(QStringView name);

// The same, remembering the few names a chart uses, for a writer that asks for every row.
class CaSystemIds
{
public:
    unsigned id(const QString& name)
    {
        auto known = m_ids.constFind(name);
        if (known == m_ids.cend())
            known = m_ids.insert(name, caSystemId(name));
        return *known;
    }

private:
    QHash<QString, unsigned> m_ids;
};

} // namespace veltro::exporttext
