#pragma once

#include <QCoreApplication>
#include <QString>

namespace veltro {

struct ChartCounts;
struct LayoutChoice;

struct PageReport
{
    Q_DECLARE_TR_FUNCTIONS(PageReport)
};

// The full path of the folder where a user's own descriptions go.
QString layoutsFolderPath(const QString& programFolder);

// For a page that is no chart the program can read: that it is none, where it came from, what it
// held and where a description of one's own would go; lines broken by CR.
QString notAChartMessage(const LayoutChoice& choice, const QString& where, const QString& programFolder);

// "3 rows not read", empty when every row was read.
QString rowsNotReadText(const ChartCounts& counts);

} // namespace veltro
