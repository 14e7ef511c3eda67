#pragma once

// Runs the pelmar program, for a test that declares the need "cli" in tests/CMakeLists.txt.
#ifndef PELMAR_CLI_PATH
#error "This test runs the pelmar program: declare its need \"cli\" in tests/CMakeLists.txt"
#endif

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

/// One run of the command-line tool `pelmar` built beside the tests.
struct CliRun {
    int code = -1;       ///< the exit code; -1 when the tool did not finish in time
    QString out;         ///< standard output
    QByteArray outBytes; ///< standard output as the tool wrote it
    QString err;         ///< standard error
    QStringList lines;   ///< the non-empty lines of standard output
    QStringList errors;  ///< the non-empty lines of standard error
};

/// Runs `pelmar COMMAND ARGS...` in the folder (the test's own when empty) and waits up to ten
/// seconds for it to end. inChild, when given, runs in the child before the tool starts (to set
/// a resource limit, for example).
inline CliRun runPelmar(const QString& command, const QStringList& args, const QString& folder = {},
                        const std::function<void()>& inChild = {}) {
    QProcess p;
    if (!folder.isEmpty())
        p.setWorkingDirectory(folder);
    if (inChild)
        p.setChildProcessModifier(inChild);
    p.start(QStringLiteral(PELMAR_CLI_PATH), QStringList{command} + args);
    CliRun r;
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.code = p.exitCode();
    r.outBytes = p.readAllStandardOutput();
    r.out = QString::fromUtf8(r.outBytes);
    r.err = QString::fromUtf8(p.readAllStandardError());
    r.lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    r.errors = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return r;
}
