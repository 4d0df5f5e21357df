/*
 * Writes channels.conf lines for VDR, one for each row that tunable() accepts. vdrExport() puts
 * the colon-separated fields in their fixed order, and helpers fill in those that need more than a
 * number. VDR reads fields by their place, so a missing value is written as 0 and not left empty.
 */
#include "receivers/VdrExport.h"

#include "receivers/ByteWriter.h"
#include "receivers/ExportText.h"

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

using namespace exporttext;

// Tells "no code" from "not known": None gives 0, while a rate without digits gives 999.
const char* fecText(Fec fec)
{
    if (const char* digits = fecDigits(fec))
        return digits;
    return fec == Fec::None ? "0" : "999"; // 999: the tuner finds it
}

char modulationDigit(Modulation m)
{
    switch (m) {
    case Modulation::Psk8:
        return '5';
    case Modulation::Apsk16:
        return '6';
    case Modulation::Apsk32:
        return '7';
    default:
        return '2'; // QPSK
    }
}

const char* rollOffText(RollOff r)
{
    switch (r) {
    case RollOff::R25:
        return "25";
    case RollOff::R20:
        return "20";
    default:
        return "35";
    }
}

void appendParameters(ByteWriter& out, const ChannelTuning& t)
{
    out << polarisationLetter(t.polarisation, true) << 'C' << fecText(t.fec) << 'M' << modulationDigit(t.modulation);
    if (isS2(t)) {
        out << 'O' << rollOffText(t.rollOff);
        if (has(t.streamId))
            (out << 'P').number(t.streamId);
        out << "S1";
    } else {
        out << "S0";
    }
}

int streamType(VideoKind kind)
{
    switch (kind) {
    case VideoKind::H264:
        return 27;
    case VideoKind::Hevc:
        return 36;
    default:
        return 2;
    }
}

// An H.264 picture on PID 101 becomes "101=27". A channel that is not television gets 0 even when
// it has a video PID.
void appendVideo(ByteWriter& out, const ChannelTuning& t)
{
    if (!has(t.videoPid) || kindOf(t) != ServiceKind::Television) {
        out << '0';
        return;
    }
    out.number(t.videoPid) << '=';
    out.number(streamType(t.videoKind));
}

char16_t lowerAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

void appendAudio(ByteWriter& out, const ChannelTuning& t)
{
    // Tracks without a PID are skipped, so the comma depends on what has been written and not on
    // the index. Two tracks, the second without a language, give "102=deu,103".
    bool any = false;
    for (const AudioTrack& track : t.audio) {
        if (!has(track.pid))
            continue;
        if (any)
            out << ',';
        any = true;
        out.number(track.pid);
        if (!track.language.isEmpty())
            (out << '=').line(track.language, lowerAscii);
    }
    if (!any)
        out << '0';
}

void appendCa(ByteWriter& out, const ChannelTuning& t, CaSystemIds& ca)
{
    bool any = false;
    for (const QString& system : t.caSystems) {
        // An id of 0 means the system has no number to write, so it is skipped.
        const unsigned id = ca.id(system);
        if (id == 0)
            continue;
        if (any)
            out << ',';
        any = true;
        out.hex(id, 0, true);
    }
    if (!any)
        out << '0';
}

void appendNumber(ByteWriter& out, int value)
{
    out.number(has(value) ? value : 0);
}

// ':' ends the field: VDR writes it as '|'. ';' would start the provider.
char16_t nameChar(char16_t c)
{
    return c == u':' ? u'|' : c == u';' ? u',' : c;
}

char16_t providerChar(char16_t c)
{
    return c == u':' ? u'|' : c;
}

} // namespace

ReceiverExport vdrExport(const QList<ChannelRow>& rows, OrbitalPosition position)
{
    ReceiverExport result;
    ByteWriter out;
    CaSystemIds ca;
    out.reserve(128 * rows.size());
    // Carries the colons on both sides: it closes the parameters and opens the symbol rate, as in
    // ":S13.0E:".
    const QByteArray source = ":S" + position.text().toLatin1() + ':';
    for (const ChannelRow& row : rows) {
        const ChannelTuning* t = tunable(row, result);
        if (!t)
            continue;
        const QStringView name = row.cellView(NameCell);
        out.line(name, nameChar);
        // Looks at the name before replacement, so ';' counts too, since nameChar() makes it a
        // comma: "News; East" is written as "News, East,".
        if (name.contains(u',') || name.contains(u';'))
            out << ',';
        // Frequencies go out in whole MHz, rounded to the nearest: 11012499 gives 11012 and
        // 11012500 gives 11013.
        if (!t->provider.isEmpty())
            (out << ';').line(t->provider, providerChar);
        (out << ':').number((t->frequencyKhz + 500) / 1000) << ':';
        appendParameters(out, *t);
        out << source;
        out.number(t->symbolRate) << ':';
        appendVideo(out, *t);
        out << ':';
        appendAudio(out, *t);
        // Between the audio and CA fields stands the teletext PID, written as 0 for every channel.
        out << ":0:";
        appendCa(out, *t, ca);
        out << ':';
        appendNumber(out, t->sid);
        out << ':';
        appendNumber(out, t->onid);
        out << ':';
        appendNumber(out, t->tsid);
        out << ":0\n";
        ++result.written;
    }
    result.files = {{u"channels.conf"_s, out.take()}};
    return result;
}

} // namespace veltro
