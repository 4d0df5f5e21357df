/*
 * Turns a comma-separated list of codes into a LanguageSnapshot, or takes the stored settings when
 * the list is empty; typed codes replace the stored choice, the two are not merged. The first code
 * that does not fit ends the reading with a message on err and no value.
 */
#include "app/cli/LanguageCodes.h"

#include <QCoreApplication>

namespace veltro {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(LanguageCodes)
};

std::optional<LanguageSnapshot> languagesOf(const QString& codes, QTextStream& err)
{
    bool rus = false;
    bool ukr = false;
    bool bel = false;
    // Holds the one code that is not rus, ukr or bel. A repeat of it passes, so "rus,deu,deu" is
    // read, while "deu,pol" is refused at pol.
    QString other;
    for (const QString& typed : codes.split(u',', Qt::SkipEmptyParts)) {
        const QString code = typed.trimmed();
        if (code == u"rus")
            rus = true;
        else if (code == u"ukr")
            ukr = true;
        else if (code == u"bel")
            bel = true;
        else if (code.size() == 3 && (other.isEmpty() || other == code))
            other = code;
        else {
            err << Texts::tr("Код языка «%1» не подходит: нужны коды из трёх знаков через запятую, "
                             "кроме rus, ukr и bel - не больше одного.")
                       .arg(code)
                << Qt::endl;
            return std::nullopt;
        }
    }
    // Reached with a list such as ",": its parts are empty and skipped, so the loop refuses
    // nothing.
    if (!rus && !ukr && !bel && other.isEmpty()) {
        err << Texts::tr("Не указан ни один язык: --languages rus,ukr,bel") << Qt::endl;
        return std::nullopt;
    }
    return LanguageSnapshot(rus, ukr, bel, !other.isEmpty(), other);
}

} // namespace

std::optional<LanguageSnapshot> chosenLanguages(const AppConfig& config, const QString& codes, QTextStream& err)
{
    if (!codes.isEmpty())
        return languagesOf(codes, err);
    const LanguageSettings stored = config.storedSettings().languages;
    return LanguageSnapshot(stored.rus, stored.ukr, stored.bel, stored.oth, stored.otherText);
}

} // namespace veltro
