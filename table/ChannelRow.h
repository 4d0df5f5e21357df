#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <memory>

namespace veltro {

// The pictures a cell can carry; the window maps them to its 12 x 12 images.
enum class CellPicture : std::uint8_t { None, Television, FreeToAir, Encrypted };

// Cell k of a row shows in table column k + 1; column 0 shows the mark.
// Plain enum: the model API and the sort take cell indices as int.
enum Cell : int {
    NumberCell = 0,
    TransponderCell = 1,
    NameCell = 2,
    AudioCell = 3,
    VideoCell = 4,
    CodingCell = 5,
    RemarkCell = 6,
};

inline constexpr int MaxPictureCells = 7;

struct ChannelTuning;

// The encryption cell of a channel that is free to air. Bases and exports keep it in these
// words whatever language the window is in; only the table shows it translated.
inline const QString FreeToAirCoding = QStringLiteral("идет открыто");

struct ChannelRow
{
    QString mark;      // "" plain, "+" new, "-" gone
    QStringList cells; // cells 0..5 on plain rows; a comparison appends remark cells
    std::array<CellPicture, MaxPictureCells> pictures{};
    // What a receiver needs to tune the channel, where the chart page gave it; never shown in a
    // column, and absent on rows read from a base, whose records have no room for it. Shared,
    // so that copies of a row for sorting and comparing stay cheap.
    std::shared_ptr<const ChannelTuning> tuning;

    // A missing cell reads as empty text, like an absent sub-item.
    QString cell(int k) const { return k >= 0 && k < cells.size() ? cells.at(k) : QString(); }
    // The same without a copy, for readers that go through many rows; valid while the cell is.
    QStringView cellView(int k) const { return k >= 0 && k < cells.size() ? QStringView(cells.at(k)) : QStringView(); }
    CellPicture picture(int k) const { return k >= 0 && k < MaxPictureCells ? pictures[k] : CellPicture::None; }
};

} // namespace veltro
