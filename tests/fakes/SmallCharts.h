#pragma once

#include "table/ChannelRow.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace veltro::test {

// A chart page as the site writes it, from "transponder:name,name/audio;transponder:name".
// The transponder cell gets three characters before the text, which the parser drops; a
// channel's audio is "rus" unless given after a "/"; every channel is free-to-air with video "V".
inline QByteArray smallChart(const QByteArray& layout)
{
    QByteArray rows;
    for (const QByteArray& group : layout.split(';')) {
        const QList<QByteArray> parts = group.split(':');
        rows += "<tr><td>p</td><td>123" + parts.at(0) + "</td><td></td><td></td><td></td></tr>";
        for (const QByteArray& channel : parts.at(1).split(',')) {
            const QList<QByteArray> nameAudio = channel.split('/');
            rows += "<tr><td></td><td>1</td><td>" + nameAudio.at(0) +
                    "</td><td>TV</td><td>FTA</td><td></td><td></td><td></td><td>V</td><td>" +
                    (nameAudio.size() > 1 ? nameAudio.at(1) : QByteArray("rus")) + "</td><td></td></tr>";
        }
    }
    return "<table>" + rows + "</table>";
}

// A row as a scan of smallChart() builds it.
inline ChannelRow smallChartRow(const QString& transponder, const QString& name,
                                const QString& audio = QStringLiteral("rus"))
{
    ChannelRow row;
    row.cells = {QStringLiteral("1"), transponder, name, audio, QStringLiteral("V"), QStringLiteral("идет открыто")};
    return row;
}

} // namespace veltro::test
