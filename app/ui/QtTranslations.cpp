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
    const bool russian = language == WindowLanguage::Russian;
    // Numbers, and the plural forms of "%Ln", in the texts' language.
    QLocale::setDefault(russian ? QLocale(QLocale::Russian, QLocale::Russia)
                                : QLocale(QLocale::English, QLocale::UnitedStates));
    std::vector<std::unique_ptr<QTranslator>> installed;
    if (russian)
        installed = installQtTranslations(qtFolder);
    // Built into the program from translations/, so that no copy can lose them. The Russian
    // catalogue holds only the plural forms of the texts, which are Russian themselves.
    auto own = std::make_unique<QTranslator>();
    if (own->load(russian ? QStringLiteral(":/translations/veltro_ru.qm")
                          : QStringLiteral(":/translations/veltro_en.qm")) &&
        QCoreApplication::installTranslator(own.get()))
        installed.push_back(std::move(own));
    return installed;
}

std::vector<std::unique_ptr<QTranslator>> installChosenTranslations(QStringView stored)
{
    return installTranslations(chooseWindowLanguage(stored, QLocale::system().uiLanguages()));
}

} // namespace veltro
