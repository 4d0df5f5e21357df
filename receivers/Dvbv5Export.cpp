#include "receivers/Dvbv5Export.h"

#include "receivers/ExportText.h"

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

using namespace exporttext;

// Below this the transponder is in the C band, whose LNBs mix with another oscillator.
constexpr int CBandLimitKhz = 5000000;

QString polarisationText(Polarisation p)
{
    switch (p) {
    case Polarisation::Vertical:
        return u"VERTICAL"_s;
    case Polarisation::Left:
        return u"LEFT"_s;
    case Polarisation::Right:
        return u"RIGHT"_s;
    default:
        return u"HORIZONTAL"_s;
    }
}

QString fecText(Fec fec)
{
    switch (fec) {
    case Fec::F1_2:
        return u"1/2"_s;
    case Fec::F2_3:
        return u"2/3"_s;
    case Fec::F3_4:
        return u"3/4"_s;
    case Fec::F3_5:
        return u"3/5"_s;
    case Fec::F4_5:
        return u"4/5"_s;
    case Fec::F5_6:
        return u"5/6"_s;
    case Fec::F7_8:
        return u"7/8"_s;
    case Fec::F8_9:
        return u"8/9"_s;
    case Fec::F9_10:
        return u"9/10"_s;
    case Fec::None:
        return u"NONE"_s;
    case Fec::Unknown:
        break;
    }
    return u"AUTO"_s;
}

QString modulationText(Modulation m, bool s2)
{
    switch (m) {
    case Modulation::Psk8:
        return u"PSK/8"_s;
    case Modulation::Apsk16:
        return u"APSK/16"_s;
    case Modulation::Apsk32:
        return u"APSK/32"_s;
    case Modulation::Qpsk:
        return u"QPSK"_s;
    case Modulation::Unknown:
        break;
    }
    return s2 ? u"PSK/8"_s : u"QPSK"_s;
}

QString rollOffText(RollOff r)
{
    switch (r) {
    case RollOff::R35:
        return u"35"_s;
    case RollOff::R25:
        return u"25"_s;
    case RollOff::R20:
        return u"20"_s;
    case RollOff::Unknown:
        break;
    }
    return u"AUTO"_s;
}

QString channelName(QStringView name)
{
    QString text = oneLine(name);
    text.replace(u'[', u'(');
    text.replace(u']', u')');
    return text;
}

void appendKey(QString& out, QStringView key, const QString& value)
{
    out += u'\t';
    out += key;
    out += u" = "_s;
    out += value;
    out += u'\n';
}

} // namespace

ReceiverExport dvbv5Export(const QList<ChannelRow>& rows)
{
    ReceiverExport result;
    QString out;
    for (const ChannelRow& row : rows) {
        const ChannelTuning* t = tunable(row, result);
        if (!t)
            continue;
        const bool s2 = isS2(*t);
        out += u'[' + channelName(row.cellView(NameCell)) + u"]\n"_s;
        if (has(t->sid))
            appendKey(out, u"SERVICE_ID", QString::number(t->sid));
        if (has(t->videoPid) && kindOf(*t) == ServiceKind::Television)
            appendKey(out, u"VIDEO_PID", QString::number(t->videoPid));
        QStringList audio;
        for (const AudioTrack& track : t->audio) {
            if (has(track.pid))
                audio.append(QString::number(track.pid));
        }
        if (!audio.isEmpty())
            appendKey(out, u"AUDIO_PID", audio.join(u' '));
        appendKey(out, u"LNB", t->frequencyKhz < CBandLimitKhz ? u"C-BAND"_s : u"UNIVERSAL"_s);
        appendKey(out, u"FREQUENCY", QString::number(t->frequencyKhz));
        appendKey(out, u"POLARIZATION", polarisationText(t->polarisation));
        appendKey(out, u"SYMBOL_RATE", QString::number(qint64(t->symbolRate) * 1000));
        appendKey(out, u"INNER_FEC", fecText(t->fec));
        appendKey(out, u"MODULATION", modulationText(t->modulation, s2));
        if (s2) {
            appendKey(out, u"ROLLOFF", rollOffText(t->rollOff));
            appendKey(out, u"PILOT", u"AUTO"_s);
            if (has(t->streamId))
                appendKey(out, u"STREAM_ID", QString::number(t->streamId));
        }
        appendKey(out, u"INVERSION", u"AUTO"_s);
        appendKey(out, u"DELIVERY_SYSTEM", s2 ? u"DVBS2"_s : u"DVBS"_s);
        out += u'\n';
        ++result.written;
    }
    result.files = {{u"dvb_channel.conf"_s, out.toUtf8()}};
    return result;
}

} // namespace veltro
