#include "app/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace veltro {

QString qtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

std::vector<std::unique_ptr<QTranslator>> installQtTranslations(const QString& folder)
{
    // The window is Russian whatever the system's language, so Qt's texts are too. qtbase words
    // files, the network and dialogs; qtwebengine the banner's browser.
    static const char* const catalogues[] = {"qtbase_ru", "qtwebengine_ru"};
    std::vector<std::unique_ptr<QTranslator>> installed;
    for (const char* catalogue : catalogues) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QString::fromLatin1(catalogue), folder) &&
            QCoreApplication::installTranslator(translator.get()))
            installed.push_back(std::move(translator));
    }
    return installed;
}

} // namespace veltro
