#pragma once

#include "app/AppConfig.h"
#include "scan/LanguageFilter.h"
#include "scan/SatelliteTable.h"

#include <QList>
#include <QObject>
#include <QTextStream>

#include <memory>

class QNetworkAccessManager;

namespace veltro {

class CheckRun;
namespace history {
class HistoryRecorder;
}
struct SatelliteCheck;

// "veltro --check": checks the satellites against their bases with the language choice of the
// settings file, prints each changed channel to the output and each problem to the error
// output, and ends the event loop with the exit status.
class CheckCommand : public QObject
{
    Q_OBJECT

public:
    CheckCommand(AppConfig config, QTextStream& out, QTextStream& err, QObject* parent = nullptr);
    ~CheckCommand() override;

    // Positions as given (none: every satellite that has a base); the status is reported by
    // finished(), from the event loop, also when nothing is to be checked.
    void start(const QList<Satellite>& picked);

Q_SIGNALS:
    void finished(int exitStatus);

private:
    void onChecked(const SatelliteCheck& check);
    void end();

    AppConfig m_config;
    QTextStream& m_out;
    QTextStream& m_err;
    std::unique_ptr<QNetworkAccessManager> m_network;
    LanguageSnapshot m_languages;
    std::unique_ptr<CheckRun> m_run;
    // Every satellite read is kept in the history; made at the start, so it seeds from the bases.
    std::unique_ptr<history::HistoryRecorder> m_history;
    int m_status = 0;
};

} // namespace veltro
