#include "platform/fs/FilesFolder.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

QString withSeparator(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

bool isWritableFolder(const QString& folder)
{
    // A hidden name of our own, so that nothing else in the folder is touched or mistaken for it.
    QTemporaryFile probe(withSeparator(folder) + u".veltro-write-probe-XXXXXX"_s);
    return probe.open(); // and removed again as the probe goes
}

QString filesFolder(const QString& programFolder)
{
    if (isWritableFolder(programFolder))
        return withSeparator(programFolder);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Without a data folder there is nowhere better: each write then fails naming its file.
    if (data.isEmpty())
        return withSeparator(programFolder);
    // Made now rather than by each writer: the settings file goes into it at every exit, and
    // the download and the export expect their folder to be there. If it cannot be made, the
    // first write says so, naming its file.
    QDir().mkpath(data);
    return withSeparator(data);
}

} // namespace veltro
