#pragma once

#include "table/ChannelTuning.h"

#include <QStringView>

#include <cstdint>
#include <optional>

namespace veltro {

// Reading tuning fields from the texts of a chart page. Chart sites write the same facts in
// many shapes ("SR 27500", "27500 3/4", "SR 27500 FEC 3/4", "NID 701"), so the words of a text
// are recognised by their form and by the label before them, never by position alone.

// Fills the transponder fields from a transponder text, whose pieces are ':'-joined
// ("10990:H:tp 1:DVB-S:8PSK:SR 27500:FEC 3/4:Asia:NTV+:NID 701"). Piece 8 is the provider, as
// the CSV export and the provider filter read it. Fields the text does not name are left as
// they are, and a word that is not understood is passed over.
void readTransponderText(QStringView text, ChannelTuning& tuning);

Fec fecFromText(QStringView text);               // "3/4", "FEC 3/4", "34"
Modulation modulationFromText(QStringView text); // "8PSK", "8-PSK", "QPSK", "16APSK"
DeliverySystem systemFromText(QStringView text); // "DVB-S", "DVB-S2", "DVB-S2X"
Polarisation polarisationFromText(QStringView text);
VideoKind videoKindFromText(QStringView text);   // "MPEG-2", "H.264", "MPEG-4 HD", "HEVC UHD"
ServiceKind kindFromText(QStringView text);      // "TV", "R", "D", or a row class "v", "r", "d", "feed"

// The first number in the text, or NoValue.
int numberFromText(QStringView text);
// The last number in the text, or NoValue.
int lastNumberFromText(QStringView text);
// Every number in the text, in order.
QList<int> numbersFromText(QStringView text);

// The text with its no-break spaces made plain ones: charts put them between a number and its
// letter ("11890&nbsp;H").
QString withPlainSpaces(QStringView text);

// The language codes of a text: its runs of letters ("rus:eng", "rus eng").
QStringList languageCodes(QStringView text);

// The audio tracks of a channel: the PIDs paired in order with the language codes (letters;
// any other character separates them). A PID without a code keeps an empty code; a code
// without a PID is no track.
QList<AudioTrack> audioTracks(QStringView pids, QStringView languages);

// The conditional access systems of an encryption cell: its ':'-joined names, none for a
// free-to-air cell. A line that names a video kind is no system.
QStringList caSystemsFromCell(QStringView coding);

// The audio tracks of a cell that gives each language code after its PID ("104 pol 105 qaa").
QList<AudioTrack> pidsWithCodes(QStringView text);

} // namespace veltro

namespace veltro {

// The names a chart description gives the cells that carry tuning fields, and what each fills:
//   "frequency" (MHz), "polarisation", "symbolRate", "fec", "srFec" (both in one cell),
//   "standard" or "system" (DVB-S/DVB-S2), "modulation", "rollOff", "streamId",
//   "onid" or "nid", "tsid" or "tid", "onidTid" (both, "318-11000"), "sid", "pmt", "vpid" (the
//   cell's last number), "apid" (one or more PIDs), "video" or "videoKind" (its kind: "MPEG-2",
//   "H.264", a class "mpeg4"...), "audio" (language codes, paired in order with the "apid" PIDs,
//   kept without a PID until those come; or each code after its PID, "104 pol 105 qaa"),
//   "encryption" (the row's encryption cell as the table keeps it, free to air in its fixed
//   words; a line naming the video kind fills that), "provider" or "packages", "kind" (TV,
//   radio, data), and "transponder" (a whole ':'-joined transponder text).
// Fills the field the name stands for from a cell's text and answers true, or answers false
// for a name that is no tuning field.
bool readTuningField(ChannelTuning& tuning, QStringView name, QStringView text);

// The tuning fields by what they fill, for readers that look a description's names up once.
enum class TuningField : std::uint8_t {
    Frequency, Polarisation, SymbolRate, Fec, SrFec, System, Modulation, RollOff, StreamId,
    Onid, OnidTid, Tsid, Sid, Pmt, Vpid, Apid, VideoKind, Audio, Encryption, Provider, Kind, Transponder,
};
// The field a description's name stands for; none for a name that is no tuning field.
std::optional<TuningField> tuningFieldOf(QStringView name);
void readTuningField(ChannelTuning& tuning, TuningField field, QStringView text);

} // namespace veltro
