#include "app/WindowLaunch.h"

#include "app/AppConfig.h"
#include "veltro/BuildSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <cstdio>

namespace veltro {

namespace {

using RunWindow = int (*)(int, char*[]);

// No application object exists yet (the window makes its own), so the program's folder is
// asked of the system rather than of Qt.
QString programFolder()
{
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

int cannotOpen(const QString& module, const QString& reason)
{
    // Said where it can be read: there is no window to show it in. Not translated, as the
    // catalogues are installed by the window itself.
    const QString text = QCoreApplication::translate("WindowLaunch", "Не удалось открыть окно программы (%1): %2")
                             .arg(QDir::toNativeSeparators(module), reason);
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    return 1;
}

} // namespace

int launchWindow(int argc, char* argv[])
{
    const QString module = privateLibraryPath(programFolder(), QString::fromUtf8(build::windowModuleFile));
    QLibrary library(module);
    if (!library.load())
        return cannotOpen(module, library.errorString());
    const auto run = reinterpret_cast<RunWindow>(library.resolve("veltro_run_window"));
    if (!run)
        return cannotOpen(module, library.errorString());
    // The module stays loaded to the end: the window's objects live in it until the process ends.
    return run(argc, argv);
}

} // namespace veltro
