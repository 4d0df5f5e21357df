#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace veltro {

enum class Polarisation : std::uint8_t { Unknown, Horizontal, Vertical, Left, Right };
enum class DeliverySystem : std::uint8_t { Unknown, DvbS, DvbS2 };
enum class Modulation : std::uint8_t { Unknown, Qpsk, Psk8, Apsk16, Apsk32 };
enum class Fec : std::uint8_t { Unknown, F1_2, F2_3, F3_4, F3_5, F4_5, F5_6, F7_8, F8_9, F9_10, None };
enum class RollOff : std::uint8_t { Unknown, R35, R25, R20 };
enum class VideoKind : std::uint8_t { Unknown, Mpeg2, H264, Hevc };
enum class ServiceKind : std::uint8_t { Unknown, Television, Radio, Data };

struct AudioTrack
{
    int pid = -1;
    QString language; // the page's code as it stands ("rus", "ger"), empty when not given

    bool operator==(const AudioTrack&) const = default;
};

// What a receiver needs to tune a channel, as far as its chart page gives it. The table never
// shows these; the receiver exports write them. A number the page does not give is NoValue.
struct ChannelTuning
{
    static constexpr int NoValue = -1;

    // Transponder
    int frequencyKhz = NoValue; // kHz, so that "11766.75" stays exact
    Polarisation polarisation = Polarisation::Unknown;
    int symbolRate = NoValue; // kSym/s
    Fec fec = Fec::Unknown;
    DeliverySystem system = DeliverySystem::Unknown;
    Modulation modulation = Modulation::Unknown;
    RollOff rollOff = RollOff::Unknown;
    int streamId = NoValue;
    int onid = NoValue; // original network id, or the network id where the page gives only that
    int tsid = NoValue;

    // Service
    int sid = NoValue;
    int pmtPid = NoValue;
    int videoPid = NoValue;
    VideoKind videoKind = VideoKind::Unknown;
    QList<AudioTrack> audio;
    QStringList caSystems; // the page's names ("Irdeto 2"); empty when free to air
    QString provider;      // provider or packages
    ServiceKind kind = ServiceKind::Unknown;

    bool operator==(const ChannelTuning&) const = default;

    bool hasTransponder() const { return frequencyKhz > 0 && polarisation != Polarisation::Unknown && symbolRate > 0; }
    bool isS2() const { return system == DeliverySystem::DvbS2; }
};

} // namespace veltro
