#pragma once

#include "app/AppConfig.h"

#include <QString>
#include <QTextStream>

namespace veltro {

// What "veltro --read FILE" was asked, as typed.
struct ReadRequest
{
    QString file;
    QString languages; // codes separated by commas; empty: the window's choice
    QString layout;    // the description to read the page by; empty: the one that fits
    QString format;    // "json" (the default) or "csv"
};

// "veltro --read": reads a chart page saved from a browser through the descriptions, their choice
// and the language filter the window uses, and prints the table: as JSON (an array of objects with
// the keys "transponder", "name", "audio", "video" and "encryption", in table order) or as the
// export file's lines. Rows passed over are said on err. Returns the exit status: 0 for a table,
// 2 for a page that is no chart (the message on err) or a request that cannot be done.
int readSavedPage(const AppConfig& config, const ReadRequest& request, QTextStream& out, QTextStream& err);

} // namespace veltro
