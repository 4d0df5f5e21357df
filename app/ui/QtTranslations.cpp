#include "app/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace veltro {

QString qtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

std::vector<std::unique_ptr<QTranslator>> installQtTranslations(const QString& folder)
{
    // qtbase words files, the network and dialogs; qtwebengine the banner's browser.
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

std::vector<std::unique_ptr<QTranslator>> installTranslations(WindowLanguage language, const QString& qtFolder)
{
    if (language == WindowLanguage::Russian)
        return installQtTranslations(qtFolder);
    std::vector<std::unique_ptr<QTranslator>> installed;
    // Built into the program from translations/veltro_en.ts, so that no copy can lose it.
    auto english = std::make_unique<QTranslator>();
    if (english->load(QStringLiteral(":/translations/veltro_en.qm")) &&
        QCoreApplication::installTranslator(english.get()))
        installed.push_back(std::move(english));
    return installed;
}

std::vector<std::unique_ptr<QTranslator>> installChosenTranslations(QStringView stored)
{
    return installTranslations(chooseWindowLanguage(stored, QLocale::system().uiLanguages()));
}

} // namespace veltro
