/*
 * Tells which languages a choice ticks and whether a text carries the code of one of them. The
 * functions work through the LanguageChoice interface, so a live choice and a frozen
 * LanguageSnapshot go through the same tests. Nothing is kept between calls.
 */
#include "scan/LanguageFilter.h"

#include <utility>

namespace veltro {

namespace {

// The enumerators' values index the snapshot's four flags, so a fifth language listed here without
// a wider array makes at() throw.
constexpr std::array AllLanguages{Language::Rus, Language::Ukr, Language::Bel, Language::Other};

} // namespace

LanguageSnapshot::LanguageSnapshot(const LanguageChoice& choice) : m_otherCode(choice.otherCode())
{
    for (const Language language : AllLanguages)
        m_ticked.at(std::size_t(language)) = choice.isTicked(language);
}

LanguageSnapshot::LanguageSnapshot(bool rus, bool ukr, bool bel, bool other, QString otherCode)
    : m_ticked{rus, ukr, bel, other}, m_otherCode(std::move(otherCode))
{}

QStringList tickedCodes(const LanguageChoice& choice)
{
    QStringList codes;
    if (choice.isTicked(Language::Rus))
        codes.append(QStringLiteral("rus"));
    if (choice.isTicked(Language::Ukr))
        codes.append(QStringLiteral("ukr"));
    if (choice.isTicked(Language::Bel))
        codes.append(QStringLiteral("bel"));
    // Appended as typed, so an empty code still gives an entry.
    if (choice.isTicked(Language::Other))
        codes.append(choice.otherCode());
    return codes;
}

bool anyLanguageTicked(const LanguageChoice& choice)
{
    for (const Language language : AllLanguages) {
        if (choice.isTicked(language))
            return true;
    }
    return false;
}

bool CheckLang(QStringView text, const LanguageChoice& choice, Qt::CaseSensitivity codesCase)
{
    const auto is = [codesCase](QStringView window, QStringView code) { return window.compare(code, codesCase) == 0; };
    // The windows overlap: in "xrus" the code is found at start 1. A text of under three
    // characters has no window and gives false.
    for (qsizetype start = 0; start + 3 <= text.size(); ++start) {
        const QStringView window = text.sliced(start, 3);
        if (is(window, u"rus") && choice.isTicked(Language::Rus))
            return true;
        if (is(window, u"ukr") && choice.isTicked(Language::Ukr))
            return true;
        if (is(window, u"bel") && choice.isTicked(Language::Bel))
            return true;
        if (choice.isTicked(Language::Other)) {
            const QString other = choice.otherCode();
            if (other.size() == 3 && is(window, other))
                return true;
        }
    }
    return false;
}

} // namespace veltro
