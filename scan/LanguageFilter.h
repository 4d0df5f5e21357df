#pragma once

#include <QString>
#include <QStringView>

namespace veltro {

enum class Language { Rus, Ukr, Bel, Other };

// The user's language choice as the window shows it at this moment. The filter asks it
// afresh for every test, so ticking a box while a page is being read affects the rows
// that follow.
class LanguageChoice
{
public:
    virtual ~LanguageChoice() = default;
    virtual bool isTicked(Language language) const = 0;
    // The other-language code as typed (at most three characters, maybe empty).
    virtual QString otherCode() const = 0;
};

// The one-line form of a multi-line cell text: every CR becomes ":" and every LF is dropped,
// so a CR LF line break becomes a single ":".
QString FlattenLines(QStringView text);

// True when some three-character window of text equals a ticked language's code, compared
// exactly and case-sensitively: "rus", "ukr", "bel" or the other-language code.
bool CheckLang(QStringView text, const LanguageChoice& choice);

} // namespace veltro
