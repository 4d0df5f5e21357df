#include "bases/BaseMessages.h"

using namespace Qt::StringLiterals;

namespace veltro {

QString overwriteQuestion(const QString& satelliteName, QDate modified, const QLocale& locale)
{
    return u"Файл для спутника "_s + satelliteName + u",\rсозданный "_s +
           locale.toString(modified, QLocale::ShortFormat) + u"г., уже существует.\rПерезаписать его?"_s;
}

QString noScanMessage()
{
    return u"Вы не произвели сканирование каналов."_s;
}

QString missingBaseMessage(const QString& satelliteName)
{
    return u"Для спутника "_s + satelliteName + u" нет более ранних записей.\r(отсутствует файл для сравнения)"_s;
}

QString comparisonDoneMessage(int changes, const QString& baseDate)
{
    const QString dated = u"\r(сравнивался с датой: "_s + baseDate + u"г.)\r\r"_s;
    if (changes == 0)
        return u"Сравнение завершено."_s + dated + u"Изменений не обнаружено."_s;
    // No full stop after the first line here, as the program has always shown it.
    return u"Сравнение завершено"_s + dated + u"Найдено "_s + QString::number(changes) + u" новых записей."_s;
}

QString fileCreatedMessage(const QString& path)
{
    return u"Создан файл:\r"_s + path;
}

} // namespace veltro
