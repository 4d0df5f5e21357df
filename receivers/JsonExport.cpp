#include "receivers/JsonExport.h"

#include "receivers/ExportText.h"

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

using namespace exporttext;

const char16_t* polarisationName(Polarisation p)
{
    switch (p) {
    case Polarisation::Horizontal:
        return u"H";
    case Polarisation::Vertical:
        return u"V";
    case Polarisation::Left:
        return u"L";
    case Polarisation::Right:
        return u"R";
    case Polarisation::Unknown:
        break;
    }
    return nullptr;
}

const char16_t* fecName(Fec fec)
{
    switch (fec) {
    case Fec::F1_2:
        return u"1/2";
    case Fec::F2_3:
        return u"2/3";
    case Fec::F3_4:
        return u"3/4";
    case Fec::F3_5:
        return u"3/5";
    case Fec::F4_5:
        return u"4/5";
    case Fec::F5_6:
        return u"5/6";
    case Fec::F7_8:
        return u"7/8";
    case Fec::F8_9:
        return u"8/9";
    case Fec::F9_10:
        return u"9/10";
    case Fec::None:
        return u"none";
    case Fec::Unknown:
        break;
    }
    return nullptr;
}

const char16_t* systemName(DeliverySystem s)
{
    return s == DeliverySystem::DvbS ? u"DVB-S" : s == DeliverySystem::DvbS2 ? u"DVB-S2" : nullptr;
}

const char16_t* modulationName(Modulation m)
{
    switch (m) {
    case Modulation::Qpsk:
        return u"QPSK";
    case Modulation::Psk8:
        return u"8PSK";
    case Modulation::Apsk16:
        return u"16APSK";
    case Modulation::Apsk32:
        return u"32APSK";
    case Modulation::Unknown:
        break;
    }
    return nullptr;
}

const char16_t* rollOffName(RollOff r)
{
    return r == RollOff::R35 ? u"0.35" : r == RollOff::R25 ? u"0.25" : r == RollOff::R20 ? u"0.20" : nullptr;
}

const char16_t* videoName(VideoKind v)
{
    return v == VideoKind::Mpeg2 ? u"MPEG-2" : v == VideoKind::H264 ? u"H.264" : v == VideoKind::Hevc ? u"HEVC" : nullptr;
}

const char16_t* kindName(ServiceKind k)
{
    return k == ServiceKind::Television ? u"tv" : k == ServiceKind::Radio ? u"radio" : k == ServiceKind::Data ? u"data" : nullptr;
}

void appendKey(QString& out, QStringView key)
{
    out += u'"';
    out += key;
    out += u"\":"_s;
}

void appendNumber(QString& out, QStringView key, int value)
{
    out += u',';
    appendKey(out, key);
    out += has(value) ? QString::number(value) : u"null"_s;
}

void appendName(QString& out, QStringView key, const char16_t* name)
{
    out += u',';
    appendKey(out, key);
    if (name)
        appendJsonString(out, QStringView(name));
    else
        out += u"null"_s;
}

void appendTuning(QString& out, const ChannelTuning& t)
{
    out += u'{';
    appendKey(out, u"frequencyKhz");
    out += has(t.frequencyKhz) ? QString::number(t.frequencyKhz) : u"null"_s;
    appendName(out, u"polarisation", polarisationName(t.polarisation));
    appendNumber(out, u"symbolRate", t.symbolRate);
    appendName(out, u"fec", fecName(t.fec));
    appendName(out, u"system", systemName(t.system));
    appendName(out, u"modulation", modulationName(t.modulation));
    appendName(out, u"rollOff", rollOffName(t.rollOff));
    appendNumber(out, u"streamId", t.streamId);
    appendNumber(out, u"onid", t.onid);
    appendNumber(out, u"tsid", t.tsid);
    appendNumber(out, u"sid", t.sid);
    appendNumber(out, u"pmtPid", t.pmtPid);
    appendNumber(out, u"videoPid", t.videoPid);
    appendName(out, u"videoKind", videoName(t.videoKind));
    out += u",\"audio\":["_s;
    for (qsizetype i = 0; i < t.audio.size(); ++i) {
        if (i > 0)
            out += u',';
        out += u"{\"pid\":"_s;
        out += has(t.audio.at(i).pid) ? QString::number(t.audio.at(i).pid) : u"null"_s;
        out += u",\"language\":"_s;
        appendJsonString(out, t.audio.at(i).language);
        out += u'}';
    }
    out += u"],\"caSystems\":["_s;
    for (qsizetype i = 0; i < t.caSystems.size(); ++i) {
        if (i > 0)
            out += u',';
        appendJsonString(out, t.caSystems.at(i));
    }
    out += u"],"_s;
    appendKey(out, u"provider");
    appendJsonString(out, t.provider);
    appendName(out, u"kind", kindName(t.kind));
    out += u'}';
}

} // namespace

void appendJsonString(QString& out, QStringView text)
{
    static constexpr char16_t Hex[] = u"0123456789abcdef";
    out += u'"';
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\') {
            out += u'\\';
            out += c;
        } else if (u == u'\n') {
            out += u"\\n"_s;
        } else if (u == u'\r') {
            out += u"\\r"_s;
        } else if (u == u'\t') {
            out += u"\\t"_s;
        } else if (u < 0x20) {
            out += u"\\u00"_s;
            out += QChar(Hex[u >> 4]);
            out += QChar(Hex[u & 0xF]);
        } else {
            out += c;
        }
    }
    out += u'"';
}

ReceiverExport jsonExport(const QList<ChannelRow>& rows, OrbitalPosition position)
{
    static const std::array<const char16_t*, 6> cellKeys{u"number", u"transponder", u"name",
                                                         u"audio",  u"video",       u"encryption"};
    ReceiverExport result;
    QString out = u"{\"position\":"_s;
    appendJsonString(out, position.text());
    out += u",\"channels\":["_s;
    for (const ChannelRow& row : rows) {
        out += result.written == 0 ? u"\n{"_s : u",\n{"_s;
        for (std::size_t k = 0; k < cellKeys.size(); ++k) {
            if (k > 0)
                out += u',';
            appendKey(out, QStringView(cellKeys[k]));
            appendJsonString(out, row.cellView(int(k)));
        }
        out += u",\"tuning\":"_s;
        if (row.tuning)
            appendTuning(out, *row.tuning);
        else
            out += u"null"_s;
        out += u'}';
        ++result.written;
    }
    out += u"\n]}\n"_s;
    result.files = {{u"veltro.json"_s, out.toUtf8()}};
    return result;
}

} // namespace veltro
