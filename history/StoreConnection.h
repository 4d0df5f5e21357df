#pragma once

#include "history/HistoryError.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace veltro::history {

// The store's connection as its parts reach it: by name, so that opening and closing it stay
// the store's, with the file's path for the errors they give.
struct StoreConnection
{
    QString name;
    QString path;

    QSqlDatabase db() const { return QSqlDatabase::database(name, false); }
    QString error(const QSqlError& error) const { return storeError(error, path); }
};

// A text as SQL is given it: Qt binds a null QString (an empty cell, as a page's reading leaves
// it) as NULL, and the file's texts are never NULL. An empty text is a text like any other.
inline QVariant boundText(const QString& text)
{
    return text.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(text);
}

} // namespace veltro::history
