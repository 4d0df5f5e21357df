#pragma once

#include "app/settings/ScanReadiness.h"
#include "app/ui/ErrorReport.h"
#include "app/ui/TextsLanguage.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

namespace veltro::scanMessages {

using namespace Qt::StringLiterals;

// The texts' context in the catalogue.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ScanMessages)
};

// A refusal to scan or check, in its box: a missing language is a warning, a settings file
// that names no usable chart site an error.
inline void showRefusal(MessageBoxes& boxes, const ScanRefusal& refusal)
{
    if (refusal.reason == ScanRefusal::Reason::NoLanguage)
        boxes.warning(refusal.message);
    else
        boxes.error(refusal.message);
}

// Four lines, broken by a CR alone; the blanks centre them in the box as they always were.
inline QString downloadFailed()
{
    return QString(24, u' ') + Texts::tr("Невозможно загрузить страницу.") + u'\r' + u'\r' + QString(2, u' ') +
           Texts::tr("Возможно не установлено соединение с Internet или сайт недоступен.") + u'\r' + QString(12, u' ') +
           Texts::tr("(проверьте настройки соединения в Internet Explorer)");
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

// A site that answered "too many requests" or "unavailable" and said how long to wait.
// The time alone when it is still today by the clock's `now`.
inline QString tryAgainAfter(const QDateTime& when, const QDateTime& now)
{
    const QLocale locale = textsLocale();
    const QString at = when.date() == now.date() ? locale.toString(when.time(), QLocale::ShortFormat)
                                                 : locale.toString(when, QLocale::ShortFormat);
    return Texts::tr("Сайт просит повторить запрос после %1.").arg(at);
}

// An answer far larger than any chart page is not read, so that it cannot tie up the program.
inline QString pageTooLarge(const QString& address, quint64 limitBytes)
{
    return Texts::tr("Страница не загружена: она больше %1 МБ, а таблица каналов никогда не бывает такой большой.")
               .arg(limitBytes / (1024 * 1024)) +
           u'\r' + address;
}

// After a scan: the channel rows of the chart and how many of them went into the table, so that
// an empty table is not taken for a page that could not be read. The catalogues give the forms
// of the first number: "1 канал", "3 канала", "5 каналов".
inline QString channelCounts(int channelRows, int channelsKept)
{
    return Texts::tr("%Ln каналов, %1 на ваших языках", "The plural form follows the first number", channelRows)
        .arg(textsLocale().toString(channelsKept));
}

} // namespace veltro::scanMessages
