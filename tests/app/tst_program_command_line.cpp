// `norvessa --help`, `--version` and wrong command lines, run as the real
// program with no display at all: these never create a window.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run {
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The program started where no display can be reached: the X platform
// plugin is asked for and no X or Wayland display is named. A program that
// built its windows would fail to start its platform.
Run runWithoutDisplay(const QStringList& args)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(NORVESSA_PROGRAM), args);
    Run run;
    if (!program.waitForStarted(10000))
        return run;
    run.finished = program.waitForFinished(30000) && program.exitStatus() == QProcess::NormalExit;
    if (!run.finished) {
        program.kill();
        program.waitForFinished();
    }
    run.exitCode = program.exitCode();
    run.out = program.readAllStandardOutput();
    run.err = program.readAllStandardError();
    return run;
}

const QByteArray UsageStart = QByteArray("用法：norvessa [选项] [--] [文件]\n");

} // namespace

class ProgramCommandLineTest final : public QObject {
    Q_OBJECT

private slots:
    void informationGoesToStandardOutput_data();
    void informationGoesToStandardOutput();
    void usageErrorsExitWithTwo_data();
    void usageErrorsExitWithTwo();
};

void ProgramCommandLineTest::informationGoesToStandardOutput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("start"); // of standard output
    QTest::addColumn<bool>("whole");       // standard output is exactly `start`
    const QByteArray version = QByteArray("norvessa ") + NORVESSA_EXPECTED_VERSION + "\n";
    QTest::newRow("--help") << QStringList{"--help"} << UsageStart << false;
    QTest::newRow("-h") << QStringList{"-h"} << UsageStart << false;
    QTest::newRow("--help with a file") << QStringList{"--help", "well.txt"} << UsageStart << false;
    QTest::newRow("--version") << QStringList{"--version"} << version << true;
    QTest::newRow("-v") << QStringList{"-v"} << version << true;
    QTest::newRow("--version after Qt's option")
        << QStringList{"-platform", "offscreen", "--version"} << version << true;
}

void ProgramCommandLineTest::informationGoesToStandardOutput()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, start);
    QFETCH(bool, whole);
    const Run run = runWithoutDisplay(args);
    QVERIFY2(run.finished, run.err.constData());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    if (whole)
        QCOMPARE(run.out, start);
    else
        QVERIFY2(run.out.startsWith(start), run.out.constData());
    if (!whole) {
        // The usage names both options, the end of the options and the
        // four methods of the 选项 menu.
        for (const char* part : {"--help", "--version", "  --  ", "曲率半径法", "最小曲率法",
                                 "平衡正切法", "平均角法"})
            QVERIFY2(run.out.contains(part), part);
    }
}

void ProgramCommandLineTest::usageErrorsExitWithTwo_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("error"); // first line of standard error
    QTest::newRow("unknown long option")
        << QStringList{"--bogus"} << QByteArray("norvessa: 未知选项：--bogus\n");
    QTest::newRow("unknown short option")
        << QStringList{"-x", "well.txt"} << QByteArray("norvessa: 未知选项：-x\n");
    QTest::newRow("unknown option before --help")
        << QStringList{"--bogus", "--help"} << QByteArray("norvessa: 未知选项：--bogus\n");
    QTest::newRow("a value for a switch")
        << QStringList{"--help=yes"} << QByteArray("norvessa: 未知选项：--help=yes\n");
    QTest::newRow("Qt's option without its value")
        << QStringList{"-style"} << QByteArray("norvessa: 选项 -style 需要一个值\n");
    QTest::newRow("two files") << QStringList{"a.txt", "b.txt"}
                               << QByteArray("norvessa: 只能打开一个文件：b.txt\n");
}

void ProgramCommandLineTest::usageErrorsExitWithTwo()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, error);
    const Run run = runWithoutDisplay(args);
    QVERIFY2(run.finished, run.err.constData());
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.startsWith(error + "\n" + UsageStart), run.err.constData());
}

QTEST_GUILESS_MAIN(ProgramCommandLineTest)
#include "tst_program_command_line.moc"
