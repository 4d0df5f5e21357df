#pragma once

#include "app/ui/ErrorReport.h"

#include <QLocale>
#include <QString>

namespace veltro::scanMessages {

using namespace Qt::StringLiterals;

inline QString noLanguage()
{
    return u"Не выбран ни один из языков."_s;
}

// Four lines, broken by a CR alone; the blanks centre them in the box as they always were.
inline QString downloadFailed()
{
    return QString(24, u' ') + u"Невозможно загрузить страницу."_s + u'\r' + u'\r' + QString(2, u' ') +
           u"Возможно не установлено соединение с Internet или сайт недоступен."_s + u'\r' + QString(12, u' ') +
           u"(проверьте настройки соединения в Internet Explorer)"_s;
}

// The four lines as they always were, then, after an empty line, the address asked for and
// why the page did not come: a site that is down, a connection that broke and a file that
// cannot be written call for different remedies. A reason that begins with the address
// names it once only.
inline QString downloadFailed(const QString& address, QString reason)
{
    if (const QString prefix = address + u": "_s; reason.startsWith(prefix))
        reason.remove(0, prefix.size());
    if (!reason.isEmpty())
        reason[0] = reason.at(0).toUpper();
    return downloadFailed() + u'\r' + u'\r' + address + u'\r' + withFullStop(reason);
}

// An answer far larger than any chart page is not read, so that it cannot tie up the program.
inline QString pageTooLarge(const QString& address, quint64 limitBytes)
{
    return u"Страница не загружена: она больше %1 МБ, а таблица каналов никогда не бывает такой большой."_s.arg(
               limitBytes / (1024 * 1024)) +
           u'\r' + address;
}

// A page without a single chart row: a scan that ends with an empty table says so, rather than
// looking like a chart without channels in the user's languages.
inline QString notAChart(const QString& address)
{
    return u"Загруженная страница не похожа на таблицу каналов, которую программа умеет читать: "
           u"в ней нет ни одной строки транспондера или канала. Возможно, сайт изменил вид своих страниц."_s +
           u'\r' + address;
}

// "канал", "канала" or "каналов", as the number before it asks.
inline QString channelsWord(qint64 count)
{
    const qint64 lastTwo = count % 100;
    const qint64 last = count % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return u"каналов"_s;
    if (last == 1)
        return u"канал"_s;
    if (last >= 2 && last <= 4)
        return u"канала"_s;
    return u"каналов"_s;
}

// After a scan: the channel rows of the chart and how many of them went into the table, so that
// an empty table is not taken for a page that could not be read.
inline QString channelCounts(int channelRows, int channelsKept)
{
    const QLocale russian(QLocale::Russian);
    return u"%1 %2, %3 на ваших языках"_s.arg(russian.toString(channelRows), channelsWord(channelRows),
                                              russian.toString(channelsKept));
}

} // namespace veltro::scanMessages
