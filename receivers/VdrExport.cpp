#include "receivers/VdrExport.h"

#include "receivers/ExportText.h"

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

using namespace exporttext;

QChar polarisationLetter(Polarisation p)
{
    switch (p) {
    case Polarisation::Vertical:
        return u'V';
    case Polarisation::Left:
        return u'L';
    case Polarisation::Right:
        return u'R';
    default:
        return u'H';
    }
}

QString fecText(Fec fec)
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
        return u"0"_s;
    case Fec::Unknown:
        break;
    }
    return u"999"_s; // auto
}

int modulationNumber(Modulation m)
{
    switch (m) {
    case Modulation::Psk8:
        return 5;
    case Modulation::Apsk16:
        return 6;
    case Modulation::Apsk32:
        return 7;
    default:
        return 2; // QPSK
    }
}

QString rollOffText(RollOff r)
{
    switch (r) {
    case RollOff::R25:
        return u"25"_s;
    case RollOff::R20:
        return u"20"_s;
    default:
        return u"35"_s;
    }
}

QString parameters(const ChannelTuning& t)
{
    QString p;
    p += polarisationLetter(t.polarisation);
    p += u'C' + fecText(t.fec);
    p += u'M' + QString::number(modulationNumber(t.modulation));
    if (isS2(t)) {
        p += u'O' + rollOffText(t.rollOff);
        if (has(t.streamId))
            p += u'P' + QString::number(t.streamId);
        p += u"S1"_s;
    } else {
        p += u"S0"_s;
    }
    return p;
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

QString videoField(const ChannelTuning& t)
{
    if (!has(t.videoPid) || kindOf(t) != ServiceKind::Television)
        return u"0"_s;
    return QString::number(t.videoPid) + u'=' + QString::number(streamType(t.videoKind));
}

QString audioField(const ChannelTuning& t)
{
    QString field;
    for (const AudioTrack& track : t.audio) {
        if (!has(track.pid))
            continue;
        if (!field.isEmpty())
            field += u',';
        field += QString::number(track.pid);
        if (!track.language.isEmpty())
            field += u'=' + track.language.toLower();
    }
    return field.isEmpty() ? u"0"_s : field;
}

QString caField(const ChannelTuning& t)
{
    QString field;
    for (const QString& system : t.caSystems) {
        const unsigned id = caSystemId(system);
        if (id == 0)
            continue;
        if (!field.isEmpty())
            field += u',';
        appendHexUpper(field, id);
    }
    return field.isEmpty() ? u"0"_s : field;
}

QString number(int value)
{
    return QString::number(has(value) ? value : 0);
}

} // namespace

QString vdrName(QStringView name)
{
    QString text = oneLine(name);
    text.replace(u':', u'|');
    text.replace(u';', u',');
    if (text.contains(u','))
        text += u',';
    return text;
}

ReceiverExport vdrExport(const QList<ChannelRow>& rows, OrbitalPosition position)
{
    ReceiverExport result;
    QString out;
    const QString source = u":S"_s + position.text() + u':';
    for (const ChannelRow& row : rows) {
        const ChannelTuning* t = tunable(row, result);
        if (!t)
            continue;
        out += vdrName(row.cellView(NameCell));
        if (!t->provider.isEmpty()) {
            QString provider = oneLine(t->provider);
            provider.replace(u':', u'|');
            out += u';' + provider;
        }
        out += u':' + QString::number((t->frequencyKhz + 500) / 1000) + u':' + parameters(*t) + source
               + QString::number(t->symbolRate) + u':' + videoField(*t) + u':' + audioField(*t) + u":0:"_s
               + caField(*t) + u':' + number(t->sid) + u':' + number(t->onid) + u':' + number(t->tsid) + u":0\n"_s;
        ++result.written;
    }
    result.files = {{u"channels.conf"_s, out.toUtf8()}};
    return result;
}

} // namespace veltro
