/*
 * Holds the lookups shared by the receiver formats: whether a row can be tuned, how a code rate is
 * spelled, and which id an access system's name stands for. A miss is answered with null or 0
 * instead of a default, so that each writer chooses its own word or leaves the field out.
 */
#include "receivers/ExportText.h"

namespace veltro::exporttext {

const ChannelTuning* tunable(const ChannelRow& row, ReceiverExport& result)
{
    if (!row.tuning) {
        result.leaveOut(LeftOutReason::NoTuning);
        return nullptr;
    }
    if (!row.tuning->hasTransponder()) {
        result.leaveOut(LeftOutReason::NoTransponder);
        return nullptr;
    }
    // The pointer is borrowed from the row and must not be used after the row's tuning is gone.
    return row.tuning.get();
}

unsigned caSystemId(QStringView name)
{
    // Chart sites name the systems by their families; a receiver only needs a family's id to
    // pick the right module.
    static const std::pair<const char16_t*, unsigned> families[] = {
        {u"seca", 0x0100},       {u"mediaguard", 0x0100}, {u"viaccess", 0x0500}, {u"irdeto", 0x0600},
        {u"videoguard", 0x0900}, {u"nds", 0x0900},        {u"conax", 0x0B00},    {u"cryptoworks", 0x0D00},
        {u"powervu", 0x0E00},    {u"betacrypt", 0x1700},  {u"nagra", 0x1800},    {u"biss", 0x2600},
        {u"dre", 0x4AE0},        {u"verimatrix", 0x5601}, {u"tandberg", 0x1010}, {u"codicrypt", 0x4A30},
    };
    for (const auto& [family, id] : families) {
        // The family may stand anywhere in the name, in any case: "Irdeto 2" gives 0x0600. The
        // first match wins, so the table's order decides for a name that holds two families.
        if (name.contains(QStringView(family), Qt::CaseInsensitive))
            return id;
    }
    return 0;
}

const char* fecFraction(Fec fec)
{
    switch (fec) {
    case Fec::F1_2:
        return "1/2";
    case Fec::F2_3:
        return "2/3";
    case Fec::F3_4:
        return "3/4";
    case Fec::F3_5:
        return "3/5";
    case Fec::F4_5:
        return "4/5";
    case Fec::F5_6:
        return "5/6";
    case Fec::F7_8:
        return "7/8";
    case Fec::F8_9:
        return "8/9";
    case Fec::F9_10:
        return "9/10";
    case Fec::None:
    case Fec::Unknown:
        break;
    }
    return nullptr;
}

// Two digits for each rate except 9/10, which takes three, so the width is not fixed.
const char* fecDigits(Fec fec)
{
    switch (fec) {
    case Fec::F1_2:
        return "12";
    case Fec::F2_3:
        return "23";
    case Fec::F3_4:
        return "34";
    case Fec::F3_5:
        return "35";
    case Fec::F4_5:
        return "45";
    case Fec::F5_6:
        return "56";
    case Fec::F7_8:
        return "78";
    case Fec::F8_9:
        return "89";
    case Fec::F9_10:
        return "910";
    case Fec::None:
    case Fec::Unknown:
        break;
    }
    return nullptr;
}

} // namespace veltro::exporttext
