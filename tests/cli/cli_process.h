#pragma once

// Runs the real norvessa-compute binary (NORVESSA_COMPUTE_PATH) and collects
// what it did.

#include <functional>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

namespace norvessa::test {

struct CliRun {
    bool finished = false; // ended by itself (no crash, no time-out)
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

struct CliSetup {
    QByteArray stdinBytes;
    QString stdinFile;                   // instead of stdinBytes
    QString stdoutFile;                  // instead of capturing standard output
    QStringList producer;                // program and arguments piped into standard input
    std::function<void()> childModifier; // runs in the child before exec
    std::function<void(QProcessEnvironment&)> environment;
    int timeoutMs = 60000;
};

inline CliRun runCompute(const QStringList& args, const CliSetup& setup = {})
{
    QProcess p;
    if (!setup.stdinFile.isEmpty())
        p.setStandardInputFile(setup.stdinFile);
    if (!setup.stdoutFile.isEmpty())
        p.setStandardOutputFile(setup.stdoutFile);
    if (setup.childModifier)
        p.setChildProcessModifier(setup.childModifier);
    if (setup.environment) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        setup.environment(env);
        p.setProcessEnvironment(env);
    }
    QProcess producer;
    if (!setup.producer.isEmpty()) {
        producer.setStandardOutputProcess(&p);
        producer.start(setup.producer.first(), setup.producer.mid(1));
    }
    p.start(QStringLiteral(NORVESSA_COMPUTE_PATH), args);
    CliRun r;
    if (!p.waitForStarted())
        return r;
    if (setup.stdinFile.isEmpty() && setup.producer.isEmpty()) {
        p.write(setup.stdinBytes);
        p.closeWriteChannel();
    }
    r.finished = p.waitForFinished(setup.timeoutMs) && p.exitStatus() == QProcess::NormalExit;
    if (!r.finished) {
        p.kill();
        p.waitForFinished();
    }
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    if (producer.state() != QProcess::NotRunning && !producer.waitForFinished(5000)) {
        producer.kill();
        producer.waitForFinished();
    }
    return r;
}

// Writes an input file of the test into `dir` and returns its path; stops the
// run when it cannot be written whole.
inline QString writeTestFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write the test file");
    return path;
}

} // namespace norvessa::test
