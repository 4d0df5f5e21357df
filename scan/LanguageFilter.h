#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstddef>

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

// The language choice as it stood at one moment, kept as a value: a check reads every chart
// with the choice it started with, whatever is ticked while it runs.
class LanguageSnapshot final : public LanguageChoice
{
public:
    LanguageSnapshot() = default;
    explicit LanguageSnapshot(const LanguageChoice& choice);
    LanguageSnapshot(bool rus, bool ukr, bool bel, bool other, QString otherCode);

    bool isTicked(Language language) const override { return m_ticked.at(std::size_t(language)); }
    QString otherCode() const override { return m_otherCode; }

private:
    std::array<bool, 4> m_ticked{};
    QString m_otherCode;
};

// The codes of the ticked languages, in the boxes' order ("rus", "ukr", "bel", then the other
// language's code): how a record of a run names the choice it was made with.
QStringList tickedCodes(const LanguageChoice& choice);

// A choice without a ticked language lets no channel through.
bool anyLanguageTicked(const LanguageChoice& choice);

// True when some three-character window of text equals a ticked language's code, compared
// exactly and case-sensitively: "rus", "ukr", "bel" or the other-language code. A description
// of a site that writes "Rus" compares them in any case.
bool CheckLang(QStringView text, const LanguageChoice& choice, Qt::CaseSensitivity codesCase = Qt::CaseSensitive);

} // namespace veltro
