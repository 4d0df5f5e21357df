#include "app/WindowProgram.h"

#include "app/AppConfig.h"
#include "app/ProgramWindows.h"
#include "app/history/StoreHistorySource.h"
#include "app/kit/PictureIcon.h"
#include "app/kit/Theme.h"
#include "app/ui/ApplicationTitle.h"
#include "app/ui/QtMessageBoxes.h"
#include "app/ui/QtTranslations.h"
#include "app/window/MainF.h"
#include "platform/desktop/Shell.h"
#include "resources/Pictures.h"

#include <QApplication>

namespace veltro {

int runWindow(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // The short name picks the user's data folder (~/.local/share/veltro) and, with the desktop
    // file's name, lets the desktop match the window to its menu entry; windows and message
    // boxes show the title.
    QApplication::setApplicationName(QStringLiteral("veltro"));
    QApplication::setDesktopFileName(QStringLiteral("veltro"));
    QApplication::setApplicationDisplayName(applicationTitle());
    initPictures();
    QApplication::setWindowIcon(pictureIcon(u"veltro-icon.svg"));

    AppConfig config = AppConfig::fromBuildAndSettings();
    // Before any window, and before the layout descriptions are read: every text is worded as it is made.
    const auto texts = installChosenTranslations(config.storedLanguage);
    config.readLayouts();
    theme::apply(application, config.hints);

    QtMessageBoxes messages;
    DesktopAddressOpener opener;
    // Read on a connection of its own; the windows record through the program's recorder.
    StoreHistorySource history(config.programFolder);
    ProgramWindows windows(config, messages, opener, systemClock());
    windows.setHistorySource(&history);
    MainF& window = windows.mainWindow();
    messages.setParentWidget(&window);
    window.show();
    // Description files that cannot be read: said once, and the pages are read by the others.
    for (const QString& problem : config.layouts->problems())
        messages.warning(problem);
    const int result = QApplication::exec();
    // Also when the program was told to end without the window being closed.
    window.FormDestroy();
    return result;
}

} // namespace veltro
