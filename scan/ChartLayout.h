#pragma once

#include "platform/html/QuickRows.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace veltro {

// What of a cell a field reads: its rendered text, its class attribute, the target of its first
// link, the source or the alternative text of its first image, or its text only when some of it
// is in bold (or italic) type.
enum class CellRead : std::uint8_t { Text, Class, Link, Image, Alt, Bold, Italic };

// Where a field of a row is found: its cell by default, or, once a header row names the columns,
// the column whose header is one of its names. A negative cell counts from the row's end (-1:
// the last cell).
struct LayoutField
{
    QString name;
    int cell = 0;
    QStringList headerNames; // as the site may write them; empty: found by its cell only
    CellRead read = CellRead::Text;
    int skipChars = 0; // characters the site puts before the value, dropped before flattening
    // A transponder field whose guard may fail: the transponder is read without it.
    bool mayBeLeftOut = false;
    // A column a header may lack: the rows it places are then read without the field, and the
    // description still fits (the tuning fields some pages give and others do not).
    bool optional = false;

    bool fromClass() const { return read == CellRead::Class; }
};

// What a field must look like for its row to be read.
struct LayoutGuard
{
    enum class Kind { Digits, Number, StartsWithDigit, Empty, OneOf, Contains, Matches, NotMatches };
    int field = 0; // index among the row kind's fields
    Kind kind = Kind::Digits;
    bool negated = false; // {"not": kind}
    QStringList words;
    QRegularExpression pattern;

    // On the text with its spaces, no-break spaces and line ends trimmed.
    bool holds(QStringView text) const;

private:
    bool passes(QStringView text) const;
};

// Which rows are of a kind (transponder or channel), what is read of them, and what they must look like.
struct LayoutRowKind
{
    int minCells = 1;
    int maxCells = -1;         // no upper bound
    bool aloneInTable = false; // the row is the only one of its table
    // Cells that must begin in the row, not be spanned into it from a row above (bit per cell).
    std::uint32_t ownCells = 0;
    // Cells that a row above must span into the row: channels under their transponder's cell.
    // Not asked of a transponder's own row read as its first channel.
    std::uint32_t spannedCells = 0;
    // Of a row on the grid: the least number of cells that begin in it (a banner of one cell
    // spanning the table is no row of a kind).
    int minOwnCells = 0;
    int maxOwnCells = -1; // and the most; -1: no bound
    QList<LayoutField> fields;
    QList<LayoutGuard> guards;

    bool fitsSize(int cells) const { return cells >= minCells && (maxCells < 0 || cells <= maxCells); }
    bool isHeaderDriven() const;
    int fieldIndex(QStringView name) const;
};

// One layout of chart pages as a description: which rows name a transponder and which are its
// channels, where their fields stand, how the transponder text is made and what marks a channel
// that is left out or free to air. Read from JSON (see the README for the format); one reader,
// LayoutReader, runs every description.
struct ChartLayout
{
    Q_DECLARE_TR_FUNCTIONS(ChartLayout)

public:
    // A piece of the transponder text: a literal, or the text of a transponder field.
    struct TextPart
    {
        QString literal;
        int field = -1;
    };

    // What a row's cell numbers count.
    enum class Cells : std::uint8_t {
        Grid,     // the columns of the table as browsers lay it out, rowspan and colspan taken
        Elements, // the row's child elements, as they are written
    };
    // How the page's bytes are decoded.
    enum class Encoding : std::uint8_t {
        MarkElseWindows1251, // byte-order mark, else Windows-1251, the names re-decoded as UTF-8
        Declared,            // the HTTP charset or the page's <meta>, else as MarkElseWindows1251
        Named,               // the code page named in `codePage`
    };
    // A channel is left out when every field of one of the rules holds its check.
    using LeaveOutRule = QList<LayoutGuard>;

    QString name;
    Cells cells = Cells::Grid;
    Encoding encoding = Encoding::MarkElseWindows1251;
    QByteArray codePage; // for Encoding::Named
    LayoutRowKind transponder;
    LayoutRowKind channel;
    QList<TextPart> transponderText;

    // Channel fields by their role (indexes among channel.fields; -1 for none).
    int nameField = -1;
    int kindField = -1;
    int codingField = -1;
    int videoField = -1;
    int audioField = -1;
    int addToTransponderField = -1; // put after the transponder text and ":" when not empty
    int leaveOutField = -1;
    QStringList leaveOutWords; // compared with each class token when the field is read from the class
    QList<LeaveOutRule> leaveOutRules;
    QStringList freeToAirWords;
    // A channel row before any transponder row of the page is not read.
    bool channelAfterTransponder = false;
    // A transponder row is its first channel's row too.
    bool channelInTransponderRow = false;
    // The channel guards only choose the description: once it reads the page, every row of the
    // channels' size is read.
    bool guardsOnlyChoose = false;
    // Language codes match in any case ("Rus" is "rus").
    bool codesInAnyCase = false;

    bool needsGrid() const { return cells == Cells::Grid; }
    // A field read from a link, an image or the type: what only the element tree gives.
    bool readsMarkup() const;

    bool isHeaderDriven() const { return transponder.isHeaderDriven() || channel.isHeaderDriven(); }
    // The cells the reader may look at, by row size: what the quick reading of a page must give.
    CellsToRead cellsToRead() const;

    // The description in the JSON text, or why it cannot be used (in the user's words).
    static std::optional<ChartLayout> fromJson(QByteArrayView json, QString* problem);
};

// The text of a cell without the spaces, no-break spaces and line ends around it.
QStringView trimmedCell(QStringView text);

// A header cell's text as names are compared: lower case, letters and digits only.
QString headerKey(QStringView text);

} // namespace veltro
