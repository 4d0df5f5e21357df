#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QString>
#include <QStringList>

namespace veltro::test {

// What a run of the program as a process said and ended with.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Started as a scheduler starts it: no display, and a working folder that is not the files folder.
inline void startProgram(QProcess& process, const QString& program, const QStringList& arguments)
{
    using namespace Qt::StringLiterals;
    process.setWorkingDirectory(QDir::tempPath()); // the files folder is the program's, not this one
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
        environment.remove(name);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
}

// Waited for through the event loop, which the test's own server needs to answer.
inline Run programEnded(QProcess& process, int timeoutMs = 20000)
{
    using namespace Qt::StringLiterals;
    QSignalSpy finished(&process, &QProcess::finished);
    if (process.state() != QProcess::NotRunning && !finished.wait(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // A console's lines end in CRLF on Windows; what they say is the same.
    const auto text = [](const QByteArray& bytes) {
        QString lines = QString::fromUtf8(bytes);
#ifdef Q_OS_WIN
        lines.replace(u"\r\n"_s, u"\n"_s);
#endif
        return lines;
    };
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            text(process.readAllStandardOutput()), text(process.readAllStandardError())};
}

// Adds lines to the settings file of a program's files folder.
inline void addSettings(const QString& folder, const QByteArray& lines)
{
    QFile settings(QDir(folder).filePath(QStringLiteral("MyIni.ini")));
    if (!settings.open(QIODevice::Append) || settings.write(lines) != lines.size())
        qFatal("cannot write the settings file");
}

} // namespace veltro::test
