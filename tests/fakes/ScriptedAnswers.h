#pragma once

#include "tools/http/ScriptedHttpServer.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QLocale>
#include <QPair>

namespace veltro::test {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// An answer of that status with these headers, for the cases of a table.
inline http::ScriptedResponse answer(int status, HttpHeaders headers = {}, QByteArray body = {})
{
    http::ScriptedResponse response = http::ScriptedResponse::withStatus(status, std::move(body));
    response.headers = std::move(headers);
    return response;
}

// As a server writes a date into a header (IMF-fixdate).
inline QByteArray httpDate(const QDateTime& at)
{
    return QLocale::c().toString(at.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'")).toLatin1();
}

// A file as it lies, or nothing when it cannot be read.
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace veltro::test
