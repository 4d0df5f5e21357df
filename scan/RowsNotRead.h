#pragma once

#include <QCoreApplication>
#include <QMap>
#include <QString>
#include <QStringList>

namespace veltro {

// The rows of a chart that stand where the description reads rows but could not be read, by
// reason: no row is passed over without a word.
class RowsNotRead
{
    Q_DECLARE_TR_FUNCTIONS(RowsNotRead)

public:
    void add(const QString& reason)
    {
        ++m_count;
        ++m_byReason[reason];
    }
    int count() const { return m_count; }
    // "reason (rows)", one an item.
    QStringList reasons() const
    {
        QStringList lines;
        for (auto it = m_byReason.begin(); it != m_byReason.end(); ++it)
            lines.append(tr("%1 (строк: %2)").arg(it.key()).arg(it.value()));
        return lines;
    }
    // "3 rows not read" for the counts beside the table; empty when every row was read.
    QString summary() const
    {
        return m_count == 0 ? QString() : tr("%n строк не прочитано", "The plural form follows the number", m_count);
    }
    // The summary and then its reasons, "3 rows not read: reason (rows: 2); reason (rows: 1)", for
    // a line of the commands' error output; empty when every row was read.
    QString summaryWithReasons() const
    {
        return m_count == 0 ? QString() : summary() + QStringLiteral(": ") + reasons().join(QStringLiteral("; "));
    }
    RowsNotRead& operator+=(const RowsNotRead& other)
    {
        m_count += other.m_count;
        for (auto it = other.m_byReason.begin(); it != other.m_byReason.end(); ++it)
            m_byReason[it.key()] += it.value();
        return *this;
    }

private:
    int m_count = 0;
    QMap<QString, int> m_byReason;
};

} // namespace veltro
