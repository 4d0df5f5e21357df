#pragma once

#include <QString>
#include <QStringList>

// The report files' CSV (the change check's changes.csv, the history's events): UTF-8 without
// a byte-order mark, CR LF lines, ";" between fields, a field quoted when it holds ";", a quote
// or a line break.
namespace veltro::csv {

// A field as it goes into the file: quoted, with its quotes doubled, when it would otherwise
// end the field or the line early.
inline QString field(const QString& text)
{
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

inline void appendLine(QString& content, const QStringList& fields)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            content += u';';
        content += field(fields.at(i));
    }
    content += QStringLiteral("\r\n");
}

} // namespace veltro::csv
