#pragma once

#include "app/settings/SettingsFile.h"
#include "scan/LanguageFilter.h"

namespace veltro {

// The language choice as the settings file keeps it, for a check run without the window.
class StoredLanguageChoice : public LanguageChoice
{
public:
    explicit StoredLanguageChoice(LanguageSettings settings) : m_settings(std::move(settings)) {}

    bool isTicked(Language language) const override
    {
        switch (language) {
        case Language::Rus:
            return m_settings.rus;
        case Language::Ukr:
            return m_settings.ukr;
        case Language::Bel:
            return m_settings.bel;
        case Language::Other:
            return m_settings.oth;
        }
        return false;
    }
    QString otherCode() const override { return m_settings.otherText; }

private:
    LanguageSettings m_settings;
};

} // namespace veltro
