#pragma once

#include <QCoreApplication>
#include <QLocale>

namespace veltro {

// Whether the texts are shown in their own language, Russian, rather than a translation's: for
// the few texts whose Russian grammar the program writes out itself (three plural forms of
// "канал"), which a translation replaces with its own. A translation answers this message with
// its language's code, as Qt's own catalogues answer "QT_LAYOUT_DIRECTION".
inline bool textsAreRussian()
{
    return QCoreApplication::translate("TextsLanguage", "ru", "The code of the language translated into") ==
           QLatin1String("ru");
}

// How numbers are written in the texts' language: "2 497" in Russian, "2,497" in English.
inline QLocale textsLocale()
{
    return QLocale(textsAreRussian() ? QLocale::Russian : QLocale::English);
}

} // namespace veltro
