#pragma once

#include "scan/LanguageFilter.h"

namespace veltro::test {

// A language choice that tests set field by field, and may change between reads.
struct FakeLanguageChoice : LanguageChoice
{
    bool rus = false;
    bool ukr = false;
    bool bel = false;
    bool other = false;
    QString code;

    bool isTicked(Language language) const override
    {
        switch (language) {
        case Language::Rus:
            return rus;
        case Language::Ukr:
            return ukr;
        case Language::Bel:
            return bel;
        case Language::Other:
            return other;
        }
        return false;
    }
    QString otherCode() const override { return code; }
};

} // namespace veltro::test
