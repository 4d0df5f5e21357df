#pragma once

#include <QLocale>

namespace veltro {

// The language the texts are shown in: QLocale's default, which installTranslations() sets to
// the window's language. It writes the numbers in the texts ("2 497" in Russian, "2,497" in
// English) and picks the plural form of a text's "%Ln".
inline QLocale textsLocale()
{
    return QLocale();
}

} // namespace veltro
