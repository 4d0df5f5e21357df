/*
 * Writes each tunable channel as a bracketed name and tab-indented key lines, all into one
 * ByteWriter whose bytes become the single file of the result. tunable() chooses the rows and
 * counts those it refuses, so the loop only counts what it wrote. The text functions above the
 * loop turn the tuning enums into the format's words and give a fallback word where the page named
 * no value.
 */
#include "receivers/Dvbv5Export.h"

#include "receivers/ByteWriter.h"
#include "receivers/ExportText.h"

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

using namespace exporttext;

// Below this the transponder is in the C band, whose LNBs mix with another oscillator.
constexpr int CBandLimitKhz = 5000000;

const char* polarisationText(Polarisation p)
{
    switch (p) {
    case Polarisation::Vertical:
        return "VERTICAL";
    case Polarisation::Left:
        return "LEFT";
    case Polarisation::Right:
        return "RIGHT";
    default:
        return "HORIZONTAL";
    }
}

const char* fecText(Fec fec)
{
    if (const char* fraction = fecFraction(fec))
        return fraction;
    // fecFraction() answers null both for no code and for a code not given, so the two are told
    // apart here.
    return fec == Fec::None ? "NONE" : "AUTO";
}

const char* modulationText(Modulation m, bool s2)
{
    switch (m) {
    case Modulation::Psk8:
        return "PSK/8";
    case Modulation::Apsk16:
        return "APSK/16";
    case Modulation::Apsk32:
        return "APSK/32";
    case Modulation::Qpsk:
        return "QPSK";
    case Modulation::Unknown:
        break;
    }
    // A modulation not given follows the delivery system: PSK/8 for DVB-S2, QPSK for DVB-S.
    return s2 ? "PSK/8" : "QPSK";
}

const char* rollOffText(RollOff r)
{
    switch (r) {
    case RollOff::R35:
        return "35";
    case RollOff::R25:
        return "25";
    case RollOff::R20:
        return "20";
    case RollOff::Unknown:
        break;
    }
    return "AUTO";
}

// The name ends at the first ']'.
char16_t nameChar(char16_t c)
{
    return c == u'[' ? u'(' : c == u']' ? u')' : c;
}

ByteWriter& key(ByteWriter& out, const char* name)
{
    return out << '\t' << name << " = ";
}

} // namespace

ReceiverExport dvbv5Export(const QList<ChannelRow>& rows)
{
    ReceiverExport result;
    ByteWriter out;
    out.reserve(320 * rows.size());
    for (const ChannelRow& row : rows) {
        // Null means the row is already counted as left out, so it is skipped without another
        // count.
        const ChannelTuning* t = tunable(row, result);
        if (!t)
            continue;
        const bool s2 = isS2(*t);
        (out << '[').line(row.cellView(NameCell), nameChar) << "]\n";
        if (has(t->sid))
            key(out, "SERVICE_ID").number(t->sid) << '\n';
        // A channel of unknown kind counts as television here and keeps its video PID; radio and
        // data get no such line.
        if (has(t->videoPid) && kindOf(*t) == ServiceKind::Television)
            key(out, "VIDEO_PID").number(t->videoPid) << '\n';
        // The key waits for the first PID that has a value, so a channel without one gets no empty
        // line. PIDs 101 and 102 give "AUDIO_PID = 101 102".
        bool audio = false;
        for (const AudioTrack& track : t->audio) {
            if (!has(track.pid))
                continue;
            if (!audio)
                key(out, "AUDIO_PID");
            else
                out << ' ';
            out.number(track.pid);
            audio = true;
        }
        if (audio)
            out << '\n';
        key(out, "LNB") << (t->frequencyKhz < CBandLimitKhz ? "C-BAND" : "UNIVERSAL") << '\n';
        key(out, "FREQUENCY").number(t->frequencyKhz) << '\n';
        key(out, "POLARIZATION") << polarisationText(t->polarisation) << '\n';
        // The row holds thousands of symbols: 27500 becomes 27500000. The product is made in 64
        // bits so that it cannot overflow an int.
        key(out, "SYMBOL_RATE").number(std::int64_t(t->symbolRate) * 1000) << '\n';
        key(out, "INNER_FEC") << fecText(t->fec) << '\n';
        key(out, "MODULATION") << modulationText(t->modulation, s2) << '\n';
        if (s2) {
            key(out, "ROLLOFF") << rollOffText(t->rollOff) << '\n';
            key(out, "PILOT") << "AUTO\n";
            if (has(t->streamId))
                key(out, "STREAM_ID").number(t->streamId) << '\n';
        }
        key(out, "INVERSION") << "AUTO\n";
        key(out, "DELIVERY_SYSTEM") << (s2 ? "DVBS2" : "DVBS") << "\n\n";
        ++result.written;
    }
    result.files = {{u"dvb_channel.conf"_s, out.take()}};
    return result;
}

} // namespace veltro
