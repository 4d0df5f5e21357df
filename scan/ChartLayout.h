#pragma once

#include "platform/html/QuickRows.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>

namespace veltro {

// Where a field of a row is found: its cell by default, or, once a header row names the columns,
// the column whose header is one of its names. A field may be read from the cell's class
// attribute rather than its text.
struct LayoutField
{
    QString name;
    int cell = 0;
    QStringList headerNames; // as the site may write them; empty: found by its cell only
    bool fromClass = false;
    int skipChars = 0; // characters the site puts before the value, dropped before flattening
};

// What a field must look like for its row to be read.
struct LayoutGuard
{
    enum class Kind { Digits, Number, StartsWithDigit, OneOf, Matches, NotMatches };
    int field = 0; // index among the row kind's fields
    Kind kind = Kind::Digits;
    bool negated = false; // {"not": kind}
    QStringList words;
    QRegularExpression pattern;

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

    QString name;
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
    QStringList freeToAirWords;
    // A channel row before any transponder row of the page is not read.
    bool channelAfterTransponder = false;

    bool isHeaderDriven() const { return transponder.isHeaderDriven() || channel.isHeaderDriven(); }
    // The cells the reader may look at, by row size: what the quick reading of a page must give.
    CellsToRead cellsToRead() const;

    // The description in the JSON text, or why it cannot be used (in the user's words).
    static std::optional<ChartLayout> fromJson(QByteArrayView json, QString* problem);
};

// A header cell's text as names are compared: lower case, letters and digits only.
QString headerKey(QStringView text);

} // namespace veltro
