/*
 * Builds lamedb and one bouquet per satellite in a single pass over the rows. Namespace, TSID and
 * ONID make a ServiceKey that first stands for the transponder, with sid 0, and then for the
 * service, with the sid filled in. Two sets shared by all the satellites keep each transponder and
 * service to one entry in lamedb, while a bouquet lists every row written, repeats included.
 * Transponders and services grow in separate writers, because one pass finds both but lamedb wants
 * all the transponders first.
 */
#include "receivers/Enigma2Export.h"

#include "receivers/ByteWriter.h"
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

// The numbers do not follow the order of the rates: 3/5 and 4/5 come after 8/9, so they cannot be
// worked out from the enum or the fraction.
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
    // Radio and data are settled above, so the codec decides the rest; a codec that is neither
    // H.264 nor HEVC, or is not given, falls to 0x01.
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

// Names a transponder while sid is 0 and a service once it is set. Equality and qHash() must cover
// the same fields, or the sets would miss entries they already hold.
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

// The ids go out as padded hexadecimal, the tuning values in decimal. For 13.0E, 10719 MHz
// vertical, 27500 and 3/4 the second line starts "s 10719000:27500000:1:3:130:2:0".
void appendTransponder(ByteWriter& out, const ServiceKey& key, const ChannelTuning& t, OrbitalPosition position)
{
    out.hex(key.ns, 8) << ':';
    out.hex(unsigned(key.tsid), 4) << ':';
    out.hex(unsigned(key.onid), 4) << "\n\ts ";
    out.number(t.frequencyKhz) << ':';
    out.number(std::int64_t(t.symbolRate) * 1000) << ':';
    out.number(polarisationNumber(t.polarisation)) << ':';
    out.number(fecNumber(t.fec)) << ':';
    out.number(position.eastwardTenths()) << ":2:0";
    // A DVB-S line ends with the fields above. DVB-S2 adds its own: 8PSK with no roll-off given
    // appends ":1:2:3:2", and the stream id follows only when there is one.
    if (isS2(t)) {
        out << ":1:";
        out.number(modulationNumber(t.modulation)) << ':';
        out.number(rollOffNumber(t.rollOff)) << ":2";
        if (has(t.streamId))
            (out << ':').number(t.streamId) << ":0:1";
    }
    out << "\n/\n";
}

// A service cache entry: the type in two decimal digits, the PID in four hexadecimal ones.
void appendCache(ByteWriter& out, int type, int pid)
{
    // Video PID 512 with type 0 gives ",c:000200".
    out << ",c:" << char('0' + type / 10) << char('0' + type % 10);
    out.hex(unsigned(pid), 4);
}

// The provider ends at a ',', which starts the next entry of the line.
char16_t providerChar(char16_t c)
{
    return c == u',' ? u' ' : c;
}

// Three lines make a service: its ids, its name, and the provider with the cache and access system
// entries after it. Name and provider pass through line(), since a line break inside them would
// shift the lines that follow.
void appendService(ByteWriter& out, const ServiceKey& key, const ChannelTuning& t, QStringView name, CaSystemIds& ca)
{
    out.hex(unsigned(key.sid), 4) << ':';
    out.hex(key.ns, 8) << ':';
    out.hex(unsigned(key.tsid), 4) << ':';
    out.hex(unsigned(key.onid), 4) << ':';
    out.number(serviceType(t)) << ":0\n";
    out.line(name) << "\np:";
    out.line(t.provider, providerChar);
    if (has(t.videoPid))
        appendCache(out, 0, t.videoPid);
    // The service cache keeps one MPEG audio PID: the first, which is the page's main one.
    if (!t.audio.isEmpty() && has(t.audio.front().pid))
        appendCache(out, 1, t.audio.front().pid);
    if (const int vtype = videoTypeNumber(t.videoKind); vtype != 0)
        appendCache(out, 5, vtype);
    for (const QString& system : t.caSystems) {
        // A system name of no known family has id 0 and is not written.
        if (const unsigned id = ca.id(system); id != 0) {
            out << ",C:";
            out.hex(id, 4);
        }
    }
    out << '\n';
}

// The fields must equal those of the lamedb entry, or the bouquet would point at no service; here
// they are upper-case and not padded, so namespace 0x00820000 is written "820000".
void appendReference(ByteWriter& out, const ServiceKey& key, const ChannelTuning& t)
{
    out << "#SERVICE 1:0:";
    out.hex(serviceType(t), 0, true) << ':';
    out.hex(unsigned(key.sid), 0, true) << ':';
    out.hex(unsigned(key.tsid), 0, true) << ':';
    out.hex(unsigned(key.onid), 0, true) << ':';
    out.hex(key.ns, 0, true) << ":0:0:0:\n";
}

} // namespace

unsigned enigma2Namespace(OrbitalPosition position, int onid, int frequencyKhz, Polarisation polarisation)
{
    const unsigned ns = unsigned(position.eastwardTenths()) << 16;
    const bool shared = onid == 0 || onid == 0x1111 || onid >= 0xFF00;
    if (!shared)
        return ns;
    // The mask keeps the frequency out of bit 15, which holds the polarisation: set for vertical
    // and right, clear for horizontal and left. At 13.0E with ONID 0, 11034 MHz vertical gives
    // 0x0082AB1A.
    return ns | ((unsigned(frequencyKhz / 1000) & 0x7FFF) | (unsigned(polarisationNumber(polarisation) & 1) << 15));
}

QString enigma2BouquetName(OrbitalPosition position)
{
    return u"userbouquet.veltro_"_s + position.fileTag() + u".tv"_s;
}

ReceiverExport enigma2Export(const QList<ChannelRow>& rows, OrbitalPosition position)
{
    return enigma2Export(QList<SatelliteChannels>{{position, rows}});
}

ReceiverExport enigma2Export(const QList<SatelliteChannels>& satellites)
{
    ReceiverExport result;
    ByteWriter transponders;
    ByteWriter services;
    qsizetype channels = 0;
    for (const SatelliteChannels& satellite : satellites)
        channels += satellite.rows.size();
    services.reserve(160 * channels);
    transponders << "eDVB services /4/\ntransponders\n";
    services << "services\n";
    QSet<ServiceKey> transpondersWritten;
    QSet<ServiceKey> servicesWritten;
    CaSystemIds ca;
    QList<ReceiverFile> bouquets;
    QStringList bouquetsLines;
    for (const SatelliteChannels& satellite : satellites) {
        const OrbitalPosition position = satellite.position;
        ByteWriter bouquet;
        bouquet.reserve(48 * satellite.rows.size());
        bouquet << "#NAME Veltro " << position.text() << '\n';
        for (const ChannelRow& row : satellite.rows) {
            const ChannelTuning* t = tunable(row, result);
            if (!t)
                continue;
            if (!has(t->sid) || !has(t->tsid) || !has(t->onid)) {
                result.leaveOut(LeftOutReason::NoServiceIds);
                continue;
            }
            // The sid stays 0 until the transponder has been looked up, so that all channels of
            // one transponder share a key.
            ServiceKey key{enigma2Namespace(position, t->onid, t->frequencyKhz, t->polarisation), t->tsid, t->onid, 0};
            // The first row of a transponder settles its tuning values; later rows add nothing to
            // it.
            if (!transpondersWritten.contains(key)) {
                transpondersWritten.insert(key);
                appendTransponder(transponders, key, *t, position);
            }
            key.sid = t->sid;
            // A repeated service keeps the name and PIDs of its first row, and is still listed
            // again in the bouquet below.
            if (!servicesWritten.contains(key)) {
                servicesWritten.insert(key);
                appendService(services, key, *t, row.cellView(NameCell), ca);
            }
            appendReference(bouquet, key, *t);
            ++result.written;
        }
        const QString bouquetName = enigma2BouquetName(position);
        bouquets.append({bouquetName, bouquet.take()});
        bouquetsLines.append(u"#SERVICE 1:7:1:0:0:0:0:0:0:0:FROM BOUQUET \""_s + bouquetName +
                             u"\" ORDER BY bouquet"_s);
    }
    // The transponder writer becomes lamedb itself: "end" closes its section, then the services
    // follow with their own heading.
    transponders << "end\n" << services.take() << "end\nHave a lot of bugs!\n";
    result.files = QList<ReceiverFile>{{u"lamedb"_s, transponders.take()}} + bouquets;
    result.bouquetsLine = bouquetsLines.join(u'\n');
    return result;
}

} // namespace veltro
