#pragma once

#include "app/AppConfig.h"
#include "scan/LanguageFilter.h"

#include <QString>
#include <QTextStream>

#include <optional>

namespace veltro {

// The languages a command reads a chart with: the codes given ("rus,ukr,bel" tick their boxes,
// one other three-letter code is the other language's), or, when none are given, the choice the
// settings file keeps for the window. Codes that cannot be read are said on err, and give none.
std::optional<LanguageSnapshot> chosenLanguages(const AppConfig& config, const QString& codes, QTextStream& err);

} // namespace veltro
