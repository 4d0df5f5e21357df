#include "scan/LanguageFilter.h"

namespace veltro {

QString FlattenLines(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (c == u'\r')
            result.append(u':');
        else if (c != u'\n')
            result.append(c);
    }
    return result;
}

bool CheckLang(QStringView text, const LanguageChoice& choice)
{
    for (qsizetype start = 0; start + 3 <= text.size(); ++start) {
        const QStringView window = text.sliced(start, 3);
        if (window == u"rus" && choice.isTicked(Language::Rus))
            return true;
        if (window == u"ukr" && choice.isTicked(Language::Ukr))
            return true;
        if (window == u"bel" && choice.isTicked(Language::Bel))
            return true;
        if (choice.isTicked(Language::Other) && window == choice.otherCode())
            return true;
    }
    return false;
}

} // namespace veltro
