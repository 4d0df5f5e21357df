#include "history/HistoryError.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlError>

namespace veltro::history {

namespace {

// The texts' context in the catalogue.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(HistoryStore)
};

// SQLite's primary result codes, as its driver reports them (extended codes carry the primary
// one in their low byte).
enum SqliteCode : int {
    Busy = 5,
    Locked = 6,
    ReadOnly = 8,
    Corrupt = 11,
    Full = 13,
    CantOpen = 14,
    NotADatabase = 26,
};

// SQLite's primary code for the error; -1 when the driver gave none.
int primaryCode(const QSqlError& error)
{
    bool isNumber = false;
    const int code = error.nativeErrorCode().toInt(&isNumber) & 0xff;
    return isNumber ? code : -1;
}

} // namespace

bool isBusy(const QSqlError& error)
{
    const int code = primaryCode(error);
    return code == Busy || code == Locked;
}

QString storeError(const QSqlError& error, const QString& path)
{
    const QString file = QDir::toNativeSeparators(path);
    if (const int code = primaryCode(error); code >= 0) {
        switch (code) {
        case Busy:
        case Locked:
            return Texts::tr("Файл истории %1 занят другой программой (возможно, другой копией Veltro).").arg(file);
        case ReadOnly:
            return Texts::tr("Файл истории %1 открыт только для чтения: в него нельзя записать.").arg(file);
        case Corrupt:
        case NotADatabase:
            return Texts::tr("Файл истории %1 повреждён. Удалите его, и Veltro начнёт историю заново.").arg(file);
        case Full:
            return Texts::tr("На диске не хватает места для файла истории %1.").arg(file);
        case CantOpen:
            return Texts::tr("Файл истории %1 не открывается: %2.").arg(file, error.databaseText());
        default:
            break;
        }
    }
    const QString reason = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return Texts::tr("Ошибка файла истории %1: %2.").arg(file, reason);
}

QString newerVersionError(const QString& path)
{
    return Texts::tr("Файл истории %1 записан более новой версией Veltro; эта версия его не меняет.")
        .arg(QDir::toNativeSeparators(path));
}

QString olderVersionError(const QString& path)
{
    return Texts::tr("Файл истории %1 записан более старой версией Veltro: откройте окно программы, и она его обновит.")
        .arg(QDir::toNativeSeparators(path));
}

QString missingFileError(const QString& path)
{
    return Texts::tr("Истории ещё нет: файла %1 нет.").arg(QDir::toNativeSeparators(path));
}

QString missingDriverError()
{
    return Texts::tr("Нет драйвера SQLite для Qt (пакет libqt6sql6-sqlite): история не ведётся.");
}

} // namespace veltro::history
