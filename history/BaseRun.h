#pragma once

#include "history/HistoryStore.h"

#include <QString>

#include <optional>

namespace veltro::history {

// The run a base in the files folder stands for when the history takes it in at its start: its
// channels at the day it was saved. Nothing for a base that is missing or cannot be read; the
// window says so when that satellite is chosen.
std::optional<RunRecord> baseRun(const QString& filesFolder, const SeedBase& satellite);

} // namespace veltro::history
