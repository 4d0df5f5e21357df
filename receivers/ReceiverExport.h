#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

namespace veltro {

// Why a row of the table is not in a receiver's list.
enum class LeftOutReason : int {
    NoTuning,      // the row has no tuning fields (read from a base)
    NoTransponder, // its page gave no frequency, polarisation or symbol rate
    NoServiceIds,  // no SID, TSID or ONID, without which Enigma2 cannot name the service
    Count
};

struct ReceiverFile
{
    QString name; // a file name without a folder
    QByteArray content;
};

// What a writer made of the table: its files and how many rows it wrote or left out.
struct ReceiverExport
{
    QList<ReceiverFile> files;
    int written = 0;
    std::array<int, int(LeftOutReason::Count)> leftOut{};
    QString bouquetsLine; // Enigma2: the line to add to bouquets.tv (of several satellites, one a line)

    int leftOutCount() const;
    void leaveOut(LeftOutReason reason) { ++leftOut[std::size_t(reason)]; }
};

} // namespace veltro
