#include "receivers/Enigma2Export.h"

#include "receivers/ExportText.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

using namespace exporttext;

// lamedb's numbers for the transponder's parameters.
int polarisationNumber(Polarisation p)
{
    switch (p) {
    case Polarisation::Vertical:
        return 1;
    case Polarisation::Left:
        return 2;
    case Polarisation::Right:
        return 3;
    default:
        return 0;
    }
}

int fecNumber(Fec fec)
{
    switch (fec) {
    case Fec::F1_2:
        return 1;
    case Fec::F2_3:
        return 2;
    case Fec::F3_4:
        return 3;
    case Fec::F5_6:
        return 4;
    case Fec::F7_8:
        return 5;
    case Fec::F8_9:
        return 6;
    case Fec::F3_5:
        return 7;
    case Fec::F4_5:
        return 8;
    case Fec::F9_10:
        return 9;
    case Fec::None:
        return 15;
    case Fec::Unknown:
        break;
    }
    return 0; // auto
}

int modulationNumber(Modulation m)
{
    switch (m) {
    case Modulation::Qpsk:
        return 1;
    case Modulation::Psk8:
        return 2;
    case Modulation::Apsk16:
        return 4;
    case Modulation::Apsk32:
        return 5;
    case Modulation::Unknown:
        break;
    }
    return 0; // auto
}

int rollOffNumber(RollOff r)
{
    switch (r) {
    case RollOff::R35:
        return 0;
    case RollOff::R25:
        return 1;
    case RollOff::R20:
        return 2;
    case RollOff::Unknown:
        break;
    }
    return 3; // auto
}

// The DVB service type: what the box files the service under and how it plays it.
unsigned serviceType(const ChannelTuning& t)
{
    switch (kindOf(t)) {
    case ServiceKind::Radio:
        return 0x02;
    case ServiceKind::Data:
        return 0x0C;
    default:
        break;
    }
    switch (t.videoKind) {
    case VideoKind::H264:
        return 0x19;
    case VideoKind::Hevc:
        return 0x1F;
    default:
        return 0x01;
    }
}

// The video codec as the service cache writes it: 0 MPEG-2 is the default and not written.
int videoTypeNumber(VideoKind kind)
{
    return kind == VideoKind::H264 ? 1 : kind == VideoKind::Hevc ? 7 : 0;
}

struct ServiceKey
{
    unsigned ns = 0;
    int tsid = 0;
    int onid = 0;
    int sid = 0;
    bool operator==(const ServiceKey&) const = default;
};

size_t qHash(const ServiceKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.ns, k.tsid, k.onid, k.sid);
}

void appendTransponder(QString& out, const ServiceKey& key, const ChannelTuning& t, OrbitalPosition position)
{
    appendHex(out, key.ns, 8);
    out += u':';
    appendHex(out, unsigned(key.tsid), 4);
    out += u':';
    appendHex(out, unsigned(key.onid), 4);
    out += u"\n\ts "_s;
    out += QString::number(t.frequencyKhz) + u':' + QString::number(qint64(t.symbolRate) * 1000) + u':'
           + QString::number(polarisationNumber(t.polarisation)) + u':' + QString::number(fecNumber(t.fec)) + u':'
           + QString::number(position.eastwardTenths()) + u":2:0"_s;
    if (isS2(t)) {
        out += u":1:"_s + QString::number(modulationNumber(t.modulation)) + u':'
               + QString::number(rollOffNumber(t.rollOff)) + u":2"_s;
        if (has(t.streamId))
            out += u':' + QString::number(t.streamId) + u":0:1"_s;
    }
    out += u"\n/\n"_s;
}

void appendCache(QString& out, int type, int pid)
{
    out += u",c:"_s;
    if (type < 10)
        out += u'0';
    out += QString::number(type);
    appendHex(out, unsigned(pid), 4);
}

void appendService(QString& out, const ServiceKey& key, const ChannelTuning& t, const QString& name)
{
    appendHex(out, unsigned(key.sid), 4);
    out += u':';
    appendHex(out, key.ns, 8);
    out += u':';
    appendHex(out, unsigned(key.tsid), 4);
    out += u':';
    appendHex(out, unsigned(key.onid), 4);
    out += u':' + QString::number(serviceType(t)) + u":0\n"_s;
    out += name + u'\n';
    // The provider ends at a ',', which starts the next entry of the line.
    QString provider = oneLine(t.provider);
    provider.replace(u',', u' ');
    out += u"p:"_s + provider;
    if (has(t.videoPid))
        appendCache(out, 0, t.videoPid);
    // The service cache keeps one MPEG audio PID: the first, which is the page's main one.
    if (!t.audio.isEmpty() && has(t.audio.front().pid))
        appendCache(out, 1, t.audio.front().pid);
    if (const int vtype = videoTypeNumber(t.videoKind); vtype != 0)
        appendCache(out, 5, vtype);
    for (const QString& system : t.caSystems) {
        if (const unsigned id = caSystemId(system); id != 0) {
            out += u",C:"_s;
            appendHex(out, id, 4);
        }
    }
    out += u'\n';
}

void appendReference(QString& out, const ServiceKey& key, const ChannelTuning& t)
{
    out += u"#SERVICE 1:0:"_s;
    appendHexUpper(out, serviceType(t));
    out += u':';
    appendHexUpper(out, unsigned(key.sid));
    out += u':';
    appendHexUpper(out, unsigned(key.tsid));
    out += u':';
    appendHexUpper(out, unsigned(key.onid));
    out += u':';
    appendHexUpper(out, key.ns);
    out += u":0:0:0:\n"_s;
}

} // namespace

unsigned enigma2Namespace(OrbitalPosition position, int onid, int frequencyKhz, Polarisation polarisation)
{
    const unsigned ns = unsigned(position.eastwardTenths()) << 16;
    const bool shared = onid == 0 || onid == 0x1111 || onid >= 0xFF00;
    if (!shared)
        return ns;
    return ns | ((unsigned(frequencyKhz / 1000) & 0x7FFF) | (unsigned(polarisationNumber(polarisation) & 1) << 15));
}

QString enigma2BouquetName(OrbitalPosition position)
{
    return u"userbouquet.veltro_"_s + position.fileTag() + u".tv"_s;
}

ReceiverExport enigma2Export(const QList<ChannelRow>& rows, OrbitalPosition position)
{
    ReceiverExport result;
    QString transponders = u"eDVB services /4/\ntransponders\n"_s;
    QString services = u"services\n"_s;
    QString bouquet = u"#NAME Veltro "_s + position.text() + u'\n';
    QSet<ServiceKey> transpondersWritten;
    QSet<ServiceKey> servicesWritten;
    for (const ChannelRow& row : rows) {
        const ChannelTuning* t = tunable(row, result);
        if (!t)
            continue;
        if (!has(t->sid) || !has(t->tsid) || !has(t->onid)) {
            result.leaveOut(LeftOutReason::NoServiceIds);
            continue;
        }
        ServiceKey key{enigma2Namespace(position, t->onid, t->frequencyKhz, t->polarisation), t->tsid, t->onid, 0};
        if (!transpondersWritten.contains(key)) {
            transpondersWritten.insert(key);
            appendTransponder(transponders, key, *t, position);
        }
        key.sid = t->sid;
        if (!servicesWritten.contains(key)) {
            servicesWritten.insert(key);
            appendService(services, key, *t, oneLine(row.cellView(NameCell)));
        }
        appendReference(bouquet, key, *t);
        ++result.written;
    }
    transponders += u"end\n"_s;
    services += u"end\nHave a lot of bugs!\n"_s;
    const QString bouquetName = enigma2BouquetName(position);
    result.files = {{u"lamedb"_s, (transponders + services).toUtf8()}, {bouquetName, bouquet.toUtf8()}};
    result.bouquetsLine = u"#SERVICE 1:7:1:0:0:0:0:0:0:0:FROM BOUQUET \""_s + bouquetName + u"\" ORDER BY bouquet"_s;
    return result;
}

} // namespace veltro
