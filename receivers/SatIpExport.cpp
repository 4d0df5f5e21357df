#include "receivers/SatIpExport.h"

#include "receivers/ExportText.h"

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

using namespace exporttext;

QChar polarisationLetter(Polarisation p)
{
    switch (p) {
    case Polarisation::Vertical:
        return u'v';
    case Polarisation::Left:
        return u'l';
    case Polarisation::Right:
        return u'r';
    default:
        return u'h';
    }
}

// Frequencies are whole MHz on nearly every chart; a fraction is kept as the page gave it.
QString frequencyText(int frequencyKhz)
{
    if (frequencyKhz % 1000 == 0)
        return QString::number(frequencyKhz / 1000);
    QString text = QString::number(frequencyKhz / 1000) + u'.';
    QString fraction = QString::number(frequencyKhz % 1000).rightJustified(3, u'0');
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    return text + fraction;
}

QString pidsText(const ChannelTuning& t)
{
    if (!has(t.pmtPid))
        return u"all"_s;
    QString pids = u"0,"_s + QString::number(t.pmtPid);
    if (has(t.videoPid) && kindOf(t) == ServiceKind::Television)
        pids += u',' + QString::number(t.videoPid);
    for (const AudioTrack& track : t.audio) {
        if (has(track.pid))
            pids += u',' + QString::number(track.pid);
    }
    return pids;
}

} // namespace

QString satIpModulation(Modulation modulation, bool s2)
{
    switch (modulation) {
    case Modulation::Psk8:
        return u"8psk"_s;
    case Modulation::Apsk16:
        return u"16apsk"_s;
    case Modulation::Apsk32:
        return u"32apsk"_s;
    case Modulation::Qpsk:
        return u"qpsk"_s;
    case Modulation::Unknown:
        break;
    }
    return s2 ? u"8psk"_s : u"qpsk"_s;
}

QString satIpFec(Fec fec)
{
    switch (fec) {
    case Fec::F1_2:
        return u"12"_s;
    case Fec::F2_3:
        return u"23"_s;
    case Fec::F3_4:
        return u"34"_s;
    case Fec::F3_5:
        return u"35"_s;
    case Fec::F4_5:
        return u"45"_s;
    case Fec::F5_6:
        return u"56"_s;
    case Fec::F7_8:
        return u"78"_s;
    case Fec::F8_9:
        return u"89"_s;
    case Fec::F9_10:
        return u"910"_s;
    case Fec::None:
    case Fec::Unknown:
        break;
    }
    return QString(); // the server works it out
}

QString satIpRollOff(RollOff rollOff)
{
    switch (rollOff) {
    case RollOff::R25:
        return u"0.25"_s;
    case RollOff::R20:
        return u"0.20"_s;
    default:
        return u"0.35"_s;
    }
}

QString satIpAddress(const ChannelTuning& t, const SatIpSettings& settings)
{
    const bool s2 = isS2(t);
    QString address = u"rtsp://"_s + settings.server + u"/?src="_s + QString::number(settings.source) + u"&freq="_s
                      + frequencyText(t.frequencyKhz) + u"&pol="_s + polarisationLetter(t.polarisation)
                      + (s2 ? u"&msys=dvbs2"_s : u"&msys=dvbs"_s) + u"&mtype="_s + satIpModulation(t.modulation, s2)
                      + u"&sr="_s + QString::number(t.symbolRate);
    if (const QString fec = satIpFec(t.fec); !fec.isEmpty())
        address += u"&fec="_s + fec;
    if (s2)
        address += u"&ro="_s + satIpRollOff(t.rollOff) + u"&plts=off"_s;
    return address + u"&pids="_s + pidsText(t);
}

ReceiverExport satIpExport(const QList<ChannelRow>& rows, const SatIpSettings& settings)
{
    ReceiverExport result;
    QString out = u"#EXTM3U\n"_s;
    for (const ChannelRow& row : rows) {
        const ChannelTuning* t = tunable(row, result);
        if (!t)
            continue;
        out += u"#EXTINF:-1,"_s + oneLine(row.cellView(NameCell)) + u'\n' + satIpAddress(*t, settings) + u'\n';
        ++result.written;
    }
    result.files = {{u"veltro.m3u"_s, out.toUtf8()}};
    return result;
}

} // namespace veltro
