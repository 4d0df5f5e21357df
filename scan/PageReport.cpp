#include "scan/PageReport.h"

#include "scan/ChartLayouts.h"
#include "scan/ChartParser.h"
#include "scan/LayoutChoice.h"

#include <QDir>
#include <QFileInfo>

namespace veltro {

QString layoutsFolderPath(const QString& programFolder)
{
    return QDir::toNativeSeparators(
        QFileInfo(programFolder + ChartLayouts::FolderName.toString()).absoluteFilePath());
}

QString notAChartMessage(const LayoutChoice& choice, const QString& where, const QString& programFolder)
{
    // Rows that look like a chart's but fit no description, or none at all: either way the user
    // (and whoever writes the next description) needs to know what the page holds now.
    QString message =
        (choice.rowsTaken ? PageReport::tr("Загруженная страница не похожа на таблицу каналов, которую программа умеет "
                                           "читать. Возможно, сайт изменил вид своих страниц.")
                          : PageReport::tr("Загруженная страница не похожа на таблицу каналов, которую программа умеет "
                                           "читать: в ней нет ни одной строки транспондера или канала. Возможно, сайт "
                                           "изменил вид своих страниц.")) +
        u'\r' + where;
    if (!choice.seen.isEmpty())
        message += u'\r' + choice.seen;
    return message + u'\r' +
           PageReport::tr("Описание вида страницы (файл .json) можно положить в папку %1.")
               .arg(layoutsFolderPath(programFolder));
}

QString rowsNotReadText(const ChartCounts& counts)
{
    return counts.notRead.summary();
}

} // namespace veltro
