/*
 * Turns SQLite's errors into sentences the user can read. A native error code is cut to its
 * primary code and one switch picks the words for it; storeError falls back to the driver's own
 * text when the switch has none. isBusy reads the code the same way, so the store's retry and the
 * message agree on what a held file is.
 */
#include "history/HistoryError.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlError>

namespace veltro::history {

namespace {

// The texts' context in the catalogue.
struct Texts
{
    // Gives these free functions a tr(); translations are looked up under this context, so another
    // name here would lose them.
    Q_DECLARE_TR_FUNCTIONS(HistoryStore)
};

// SQLite's primary code for the error; -1 when the driver gave none.
int primaryCode(const QSqlError& error)
{
    bool isNumber = false;
    // An extended code falls to its primary one: 517 & 0xff is 5, Busy. Text that is no number
    // converts to 0, SQLite's code for success, so only the flag tells it apart.
    const int code = error.nativeErrorCode().toInt(&isNumber) & 0xff;
    return isNumber ? code : -1;
}

// The words for a code the history tells apart; empty for any other.
QString codeError(int code, const QString& file, const QString& driverText)
{
    switch (SqliteCode(code)) {
    case SqliteCode::Busy:
    case SqliteCode::Locked:
        return Texts::tr("Файл истории %1 занят другой программой (возможно, другой копией Veltro).").arg(file);
    case SqliteCode::ReadOnly:
        return Texts::tr("Файл истории %1 открыт только для чтения: в него нельзя записать.").arg(file);
    case SqliteCode::Corrupt:
    case SqliteCode::NotADatabase:
        return Texts::tr("Файл истории %1 повреждён. Удалите его, и Veltro начнёт историю заново.").arg(file);
    case SqliteCode::Full:
        return Texts::tr("На диске не хватает места для файла истории %1.").arg(file);
    case SqliteCode::CantOpen:
        return Texts::tr("Файл истории %1 не открывается: %2.").arg(file, driverText);
    }
    // Reached by -1 and by codes outside the enum; the empty text sends storeError to its general
    // words.
    return {};
}

} // namespace

bool isBusy(const QSqlError& error)
{
    const int code = primaryCode(error);
    return code == int(SqliteCode::Busy) || code == int(SqliteCode::Locked);
}

QString storeError(const QSqlError& error, const QString& path)
{
    const QString file = QDir::toNativeSeparators(path);
    if (QString said = codeError(primaryCode(error), file, error.databaseText()); !said.isEmpty())
        return said;
    const QString reason = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return Texts::tr("Ошибка файла истории %1: %2.").arg(file, reason);
}

QString storeError(SqliteCode code, const QString& path)
{
    // Each SqliteCode has its case in codeError; a new one without a case would come back from
    // here as an empty text.
    return codeError(int(code), QDir::toNativeSeparators(path), {});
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
