#pragma once

// The tests that print through the "cups" fixture (cups-fixture.sh): its
// state folder, whether its server runs, the job files cups-pdf writes, and
// a main() that reports the test skipped (exit 77) where no server could be
// started, never passed.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTest>

#include <cstdio>

#include "report_test_support.h"

namespace norvessa::test {

inline QString cupsDir()
{
    return qEnvironmentVariable("NORVESSA_CUPS_DIR");
}

// The fixture's status: "ready", or the reason no server runs.
inline QString fixtureStatus()
{
    QFile f(cupsDir() + QStringLiteral("/status"));
    if (cupsDir().isEmpty() || !f.open(QIODevice::ReadOnly))
        return QStringLiteral("skip: the cups fixture did not run");
    return QString::fromUtf8(f.readAll()).trimmed();
}

// The path of the PDF that cups-pdf wrote for the job whose title starts with
// `titleStart`, once it reads as a PDF; empty when none came within the time.
inline QString waitForPrintedPdf(const QString& titleStart, int timeoutMs = 90000)
{
    const QDir out(cupsDir() + QStringLiteral("/out"));
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        QTest::qWait(200);
        const QStringList names =
            out.entryList({titleStart + QStringLiteral("*.pdf")}, QDir::Files);
        if (!names.isEmpty() && !readPdf(out.filePath(names.first())).isEmpty())
            return out.filePath(names.first());
    }
    return {};
}

// main() of a printing test: skipped without the fixture's server.
template <typename Test> int runWithCupsServer(int argc, char** argv)
{
    const QString status = fixtureStatus();
    if (status != QStringLiteral("ready")) {
        std::printf("SKIP: no CUPS server for printing (%s)\n", qPrintable(status));
        return 77;
    }
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace norvessa::test
