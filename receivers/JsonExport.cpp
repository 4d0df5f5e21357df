/*
 * Turns table rows into one JSON document, built as text in a single ByteWriter. jsonExport()
 * writes the frame and each row's cells, and hands a row's tuning to appendTuning(). The helpers
 * append to that same writer, so the order of calls is the order of the members in the file. Enum
 * values go through small name functions whose null pointer ends up as JSON null, while free text
 * goes through appendJsonString() to be escaped.
 */
#include "receivers/JsonExport.h"

#include "receivers/ByteWriter.h"
#include "receivers/ExportText.h"

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

using namespace exporttext;

const char* polarisationName(Polarisation p)
{
    // Unknown leaves the switch and gives nullptr, which appendName() writes as null rather than
    // as a made-up letter.
    switch (p) {
    case Polarisation::Horizontal:
        return "H";
    case Polarisation::Vertical:
        return "V";
    case Polarisation::Left:
        return "L";
    case Polarisation::Right:
        return "R";
    case Polarisation::Unknown:
        break;
    }
    return nullptr;
}

const char* fecName(Fec fec)
{
    return fec == Fec::None ? "none" : fecFraction(fec);
}

const char* systemName(DeliverySystem s)
{
    return s == DeliverySystem::DvbS ? "DVB-S" : s == DeliverySystem::DvbS2 ? "DVB-S2" : nullptr;
}

const char* modulationName(Modulation m)
{
    switch (m) {
    case Modulation::Qpsk:
        return "QPSK";
    case Modulation::Psk8:
        return "8PSK";
    case Modulation::Apsk16:
        return "16APSK";
    case Modulation::Apsk32:
        return "32APSK";
    case Modulation::Unknown:
        break;
    }
    return nullptr;
}

const char* rollOffName(RollOff r)
{
    return r == RollOff::R35 ? "0.35" : r == RollOff::R25 ? "0.25" : r == RollOff::R20 ? "0.20" : nullptr;
}

const char* videoName(VideoKind v)
{
    return v == VideoKind::Mpeg2 ? "MPEG-2" : v == VideoKind::H264 ? "H.264" : v == VideoKind::Hevc ? "HEVC" : nullptr;
}

const char* kindName(ServiceKind k)
{
    return k == ServiceKind::Television ? "tv" : k == ServiceKind::Radio ? "radio" : k == ServiceKind::Data ? "data" : nullptr;
}

ByteWriter& key(ByteWriter& out, const char* name)
{
    return out << '"' << name << "\":";
}

// Writes the comma before the key, so it can't start an object: '{' followed by this would give
// "{,". A value that has() rejects still gets its key, with null, so the set of members stays the
// same for every tuning object.
void appendNumber(ByteWriter& out, const char* name, int value)
{
    key(out << ',', name);
    if (has(value))
        out.number(value);
    else
        out << "null";
}

// Puts the value between quotes as it is, without escaping. That is right for the fixed names the
// functions above return; free text has to go through appendJsonString().
void appendName(ByteWriter& out, const char* name, const char* value)
{
    key(out << ',', name);
    if (value)
        out << '"' << value << '"';
    else
        out << "null";
}

void appendTuning(ByteWriter& out, const ChannelTuning& t)
{
    out << '{';
    // The first member is written by hand because appendNumber() would put a comma in front of it.
    key(out, "frequencyKhz");
    if (has(t.frequencyKhz))
        out.number(t.frequencyKhz);
    else
        out << "null";
    appendName(out, "polarisation", polarisationName(t.polarisation));
    appendNumber(out, "symbolRate", t.symbolRate);
    appendName(out, "fec", fecName(t.fec));
    appendName(out, "system", systemName(t.system));
    appendName(out, "modulation", modulationName(t.modulation));
    appendName(out, "rollOff", rollOffName(t.rollOff));
    appendNumber(out, "streamId", t.streamId);
    appendNumber(out, "onid", t.onid);
    appendNumber(out, "tsid", t.tsid);
    appendNumber(out, "sid", t.sid);
    appendNumber(out, "pmtPid", t.pmtPid);
    appendNumber(out, "videoPid", t.videoPid);
    appendName(out, "videoKind", videoName(t.videoKind));
    out << ",\"audio\":[";
    for (qsizetype i = 0; i < t.audio.size(); ++i) {
        if (i > 0)
            out << ',';
        out << "{\"pid\":";
        // A track without a PID stays in the array with a null, so its language is kept.
        if (has(t.audio.at(i).pid))
            out.number(t.audio.at(i).pid);
        else
            out << "null";
        out << ",\"language\":";
        appendJsonString(out, t.audio.at(i).language);
        out << '}';
    }
    out << "],\"caSystems\":[";
    for (qsizetype i = 0; i < t.caSystems.size(); ++i) {
        if (i > 0)
            out << ',';
        appendJsonString(out, t.caSystems.at(i));
    }
    out << "],";
    // The comma before this member went out with the closing bracket, so key() is called directly.
    key(out, "provider");
    appendJsonString(out, t.provider);
    appendName(out, "kind", kindName(t.kind));
    out << '}';
}

// JSON does not allow these characters bare inside a string. Others, non-ASCII letters included,
// need no escape.
bool needsEscape(char16_t c)
{
    return c < 0x20 || c == u'"' || c == u'\\';
}

} // namespace

void appendJsonString(ByteWriter& out, QStringView text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    out << '"';
    qsizetype run = 0; // start of the characters not yet written
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (!needsEscape(c))
            continue;
        // Unescaped characters are written in runs, not one by one. For a"b the quote at index 1
        // writes "a" and sets run to 2, then the escape follows, and the call after the loop
        // writes "b".
        out << text.sliced(run, i - run);
        run = i + 1;
        if (c == u'"' || c == u'\\')
            out << '\\' << char(c);
        else if (c == u'\n')
            out << "\\n";
        else if (c == u'\r')
            out << "\\r";
        else if (c == u'\t')
            out << "\\t";
        else
            out << "\\u00" << Hex[c >> 4] << Hex[c & 0xF];
    }
    // After an escape at the very end run equals the size, and sliced() gives an empty view.
    out << text.sliced(run) << '"';
}

ReceiverExport jsonExport(const QList<ChannelRow>& rows, OrbitalPosition position)
{
    // A key's index is also the column number passed to cellView(), so this order has to follow
    // the table's columns.
    static const std::array<const char*, 6> cellKeys{"number", "transponder", "name", "audio", "video", "encryption"};
    ReceiverExport result;
    ByteWriter out;
    out.reserve(560 * rows.size());
    out << "{\"position\":";
    appendJsonString(out, position.text());
    out << ",\"channels\":[";
    for (const ChannelRow& row : rows) {
        // The count of written rows also tells the first row, which takes no comma. It works
        // because no row is skipped in this loop.
        out << (result.written == 0 ? "\n{" : ",\n{");
        for (std::size_t k = 0; k < cellKeys.size(); ++k) {
            if (k > 0)
                out << ',';
            key(out, cellKeys[k]);
            appendJsonString(out, row.cellView(int(k)));
        }
        out << ",\"tuning\":";
        if (row.tuning)
            appendTuning(out, *row.tuning);
        else
            out << "null";
        out << '}';
        ++result.written;
    }
    out << "\n]}\n";
    result.files = {{u"veltro.json"_s, out.take()}};
    return result;
}

} // namespace veltro
