#pragma once

#include "app/settings/LanguageSetting.h"

#include <QString>
#include <QStringView>
#include <QTranslator>

#include <memory>
#include <vector>

namespace veltro {

// Where the system keeps Qt's own translations (qt6-translations-l10n on Debian).
QString qtTranslationsFolder();

// Installs Qt's own Russian texts from `folder`, so that what Qt words for us (why a file
// cannot be written, why a connection failed, the buttons of a message box) reads in the
// window's language. A catalogue that is not installed is passed over: Qt's texts then stay
// English, which still tells the user what happened. The texts are in force while the
// returned translators live; none are returned when nothing was found.
std::vector<std::unique_ptr<QTranslator>> installQtTranslations(const QString& folder = qtTranslationsFolder());

// Puts the program's texts and Qt's in `language`: Russian texts are the program's own, with
// their plural forms from the program's Russian catalogue and Qt's Russian catalogues from
// `qtFolder`; English ones come from the program's English catalogue, and Qt's texts are
// English already. Both catalogues are built into the program. The texts are in force while
// the translators live; QLocale's default (textsLocale()) is the language's from then on.
std::vector<std::unique_ptr<QTranslator>> installTranslations(WindowLanguage language,
                                                              const QString& qtFolder = qtTranslationsFolder());

// The language the settings file pins (`stored`, its "[Options] Language"), else the system's, installed.
std::vector<std::unique_ptr<QTranslator>> installChosenTranslations(QStringView stored);

} // namespace veltro
