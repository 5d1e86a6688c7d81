// Where norvessa-compute --report may write, tried with the real things:
// FIFOs, folders, symbolic links and a 0444 file; /dev/null, /dev/full and
// /dev/stdout as real device nodes in a private /dev; a PDF named like its
// input; option values that are options; a display platform that cannot
// start; report writers that hang; and requests to the report writer whose
// lengths overflow or overrun what was sent.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../support/file_state.h"
#include "../support/private_dev.h"
#include "cli_process.h"

using norvessa::test::CliRun;
using norvessa::test::CliSetup;
using norvessa::test::runCompute;
using norvessa::test::writeTestFile;

// POSIX leaves it to the program to declare this variable. devicesInAPrivateDev() hands it to
// posix_spawn so that the tool runs with the environment of the test.
extern char** environ;

using norvessa::test::describePath;

namespace {

const QByteArray Survey = "300,1.5,345.56\r\n400,4.5,245.56\r\n800,10.67,123\r\n1300,16.5,89\r\n";
// Built from Survey, which therefore has to stay defined above it: constants of one source file
// are initialised in the order they are written.
const QByteArray WellFile = "\"W1\",\"2026-12-21\",\"Demo\"\r\n" + Survey;

// A file that cannot be opened gives a marker instead of an empty array. A missing file thus never
// equals an empty one, fails the "%PDF-" checks and turns into 0 when read as a process number.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

QStringList entries(const QString& dir)
{
    // System is needed to list FIFOs and dangling links, and Hidden to show dot files, so a
    // temporary file left behind by the tool would be noticed. The order by name lets two listings
    // be compared directly.
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The type and mode of what `path` names (links not followed), and a file's bytes.
CliSetup inFolder(const QString& folder)
{
    CliSetup setup;
    // The name is encoded here and captured by value, so that the child has nothing left to do but
    // call chdir. Little more than plain system calls is permitted between fork and exec.
    const QByteArray name = QFile::encodeName(folder);
    setup.childModifier = [name] {
        // _exit ends the child without running exit handlers or flushing buffers inherited from
        // the test. Code 99 differs from the codes these cases expect, so a failed chdir cannot
        // pass for an answer of the tool.
        if (::chdir(name.constData()) != 0)
            ::_exit(99);
    };
    return setup;
}

// One request to the report writer, encoded here by hand: the magic line,
// then "name length LF value LF" per field. `length` replaces the decimal
// length of the field `field`.
QByteArray request(const QByteArray& pdf, const QByteArray& field = {},
                   const QByteArray& length = {})
{
    // The order matters to badRequests(), which relies on "survey" following "wellno" directly.
    const QList<QPair<QByteArray, QByteArray>> fields = {
        {"mode", "1"},      {"method", "roc"},      {"base", "25"},
        {"azimuth", "0"},   {"pdf", pdf},           {"wellno", "W1"},
        {"survey", Survey}, {"date", "2026/12/25"}, {"operator", "OP"}};
    QByteArray out = "norvessa-report-request 2\n";
    // A field normally gets its true size, for example "wellno 2", then "W1". With the default
    // empty `field` no name matches, so the request is well formed. Otherwise one length is
    // replaced while the value itself is still sent unchanged.
    for (const auto& [name, value] : fields)
        out += name + ' ' + (name == field ? length : QByteArray::number(value.size())) + '\n' +
               value + '\n';
    return out;
}

} // namespace

// Most cases start the tool through runCompute and then look at the folder as well as at the exit
// code and message, because a refusal must also leave the files as they were. Three cases go round
// that helper: devicesInAPrivateDev() spawns the tool inside a private /dev, badRequests() talks
// to the report writer directly, and hangingWriterIsStopped() runs copies of the tool side by
// side.
class TestCliTargets final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void refusedTargets_data();
    void refusedTargets();
    void devicesInAPrivateDev();
    void outputIsNeverTheInput_data();
    void outputIsNeverTheInput();
    void optionValuesAreNoOptions_data();
    void optionValuesAreNoOptions();
    void writerPaintsOffscreen_data();
    void writerPaintsOffscreen();
    void badRequests_data();
    void badRequests();
    void hangingWriterIsStopped();

private:
    QTemporaryDir m_dir;
    // Written once in initTestCase() and then only read. Cases in which the tool might overwrite
    // its input make their own copy in a folder of their own.
    QString m_survey;
    QString m_well;
};

void TestCliTargets::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_survey = writeTestFile(m_dir, QStringLiteral("survey.txt"), Survey);
    m_well = writeTestFile(m_dir, QStringLiteral("well.txt"), WellFile);
}

void TestCliTargets::refusedTargets_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("throughLink");
    QTest::addColumn<QByteArray>("reason");
    QTest::newRow("fifo") << "fifo" << false << QByteArray("not a regular file");
    QTest::newRow("link to a fifo") << "fifo" << true << QByteArray("not a regular file");
    QTest::newRow("folder") << "folder" << false << QByteArray("not a regular file");
    QTest::newRow("link to a folder") << "folder" << true << QByteArray("not a regular file");
    // Also for root, who could write it: the user has made it read-only.
    QTest::newRow("0444 pdf") << "read-only" << false << QByteArray("the file is read-only");
    QTest::newRow("link to a 0444 pdf")
        << "read-only" << true << QByteArray("the file is read-only");
}

// The target is created and its state recorded, then all three kinds of report are tried on it.
// After each run the target and the list of names in the folder must be as before, so neither a
// replaced target nor a leftover temporary file goes unnoticed.
void TestCliTargets::refusedTargets()
{
    QFETCH(QString, kind);
    QFETCH(bool, throughLink);
    QFETCH(QByteArray, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("report.pdf"));
    const QByteArray name = QFile::encodeName(target);
    if (kind == QLatin1String("fifo")) {
        // Opening a FIFO for writing waits until somebody reads from it. A tool that simply opened
        // the target would hang here, which the check of r.finished covers.
        QVERIFY(::mkfifo(name.constData(), 0644) == 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(target));
    } else {
        writeTestFile(dir, QStringLiteral("report.pdf"), "%PDF-1.4 the earlier report");
        QVERIFY(::chmod(name.constData(), 0444) == 0);
    }
    QString named = target;
    if (throughLink) {
        named = dir.filePath(QStringLiteral("link.pdf"));
        QVERIFY(QFile::link(target, named));
    }
    const QString before = describePath(target);
    const QStringList entriesBefore = entries(dir.path());

    for (const char* report : {"plot", "table", "section"}) {
        const CliRun r = runCompute({"--report", report, "--pdf", named, m_survey});
        QVERIFY(r.finished);
        QCOMPARE(r.exitCode, 2);
        // The message has to carry the name the user gave. In the link rows that is link.pdf, not
        // the report.pdf it leads to.
        QVERIFY2(r.err.contains(reason) && r.err.contains(QFile::encodeName(named)),
                 r.err.constData());
        QCOMPARE(describePath(target), before);
        QCOMPARE(entries(dir.path()), entriesBefore);
    }
}

// /dev/null, /dev/full and /dev/stdout are real devices (and a pipe) of a
// private /dev: a tool that wrongly replaced them replaces nothing real.
void TestCliTargets::devicesInAPrivateDev()
{
    const QByteArray compute = NORVESSA_COMPUTE_PATH;
    const QByteArray survey = QFile::encodeName(m_survey);
    // The function's result arrives as run.exitCode: 3 or 4 when a step of the preparation fails,
    // otherwise the number of targets that were handled wrongly. Only 0 passes.
    const norvessa::test::PrivateDevRun run = norvessa::test::runWithPrivateDev([&] {
        if (::symlink("/dev/null", "/dev/link-to-null") != 0 || ::mkfifo("/dev/fifo", 0644) != 0)
            return 3;
        int failures = 0;
        for (const char* target :
             {"/dev/null", "/dev/full", "/dev/stdout", "/dev/link-to-null", "/dev/fifo"}) {
            struct stat before {};
            // stat follows a link and lstat does not, so both are taken. Together they show
            // whether /dev/link-to-null itself was replaced or the device behind it.
            struct stat linkBefore {};
            ::stat(target, &before);
            ::lstat(target, &linkBefore);
            // posix_spawn wants pointers to non-const char but does not change the strings. They
            // belong to `compute` and `survey`, which outlive the loop.
            char* argv[] = {const_cast<char*>(compute.constData()),
                            const_cast<char*>("--report"),
                            const_cast<char*>("plot"),
                            const_cast<char*>("--pdf"),
                            const_cast<char*>(target),
                            const_cast<char*>(survey.constData()),
                            nullptr};
            pid_t pid = 0;
            // Without file actions the child inherits this process's standard streams, so its
            // messages end up in run.output beside the lines printed below.
            if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0)
                return 4;
            int status = 0;
            // A signal can interrupt the wait before the child has ended, in which case it is
            // simply repeated.
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            struct stat after {};
            struct stat linkAfter {};
            ::stat(target, &after);
            ::lstat(target, &linkAfter);
            // The file type alone would miss one device being swapped for another, so the device
            // number is compared too.
            const bool kept = (before.st_mode & S_IFMT) == (after.st_mode & S_IFMT) &&
                              before.st_rdev == after.st_rdev &&
                              (linkBefore.st_mode & S_IFMT) == (linkAfter.st_mode & S_IFMT);
            // A tool killed by a signal becomes -1, which cannot be mistaken for the expected exit
            // code 2.
            const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            std::printf("\n%s: exit %d, kept %d\n", target, code, kept);
            if (code != 2 || !kept)
                ++failures;
        }
        return failures;
    });
    if (!run.setUp)
        QSKIP(qPrintable(run.reason));
    QVERIFY2(run.exitCode == 0, run.output.constData());
    // Each refusal gives its reason.
    QCOMPARE(run.output.count("not a regular file"), 5);
}

void TestCliTargets::outputIsNeverTheInput_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("well");
    QTest::newRow("same name, well file") << "same name" << true;
    QTest::newRow("same name, survey") << "same name" << false;
    QTest::newRow("link to the input") << "link" << true;
    QTest::newRow("hard link to the input") << "hard link" << true;
    QTest::newRow("relative and absolute name") << "relative" << true;
    QTest::newRow("input on standard input") << "stdin" << true;
}

void TestCliTargets::outputIsNeverTheInput()
{
    QFETCH(QString, how);
    QFETCH(bool, well);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray original = well ? WellFile : Survey;
    const QString input = writeTestFile(dir, QStringLiteral("w.txt"), original);
    // The "same name" rows keep these defaults: the PDF and the input are one path. The branches
    // below change one side or the other so that the two arguments differ as text but still mean
    // the same file.
    QString pdf = input;
    QString inputArg = input;
    CliSetup setup;
    if (how == QLatin1String("link")) {
        pdf = dir.filePath(QStringLiteral("w.pdf"));
        QVERIFY(QFile::link(input, pdf));
    } else if (how == QLatin1String("hard link")) {
        pdf = dir.filePath(QStringLiteral("w.pdf"));
        // Here neither name is a link that could be followed. Only the identity of the file shows
        // that both names mean the same one.
        QVERIFY(::link(QFile::encodeName(input).constData(), QFile::encodeName(pdf).constData()) ==
                0);
    } else if (how == QLatin1String("relative")) {
        // The PDF stays an absolute path while the input becomes ./w.txt, seen from the folder the
        // child changes to.
        setup = inFolder(dir.path());
        inputArg = QStringLiteral("./w.txt");
    } else if (how == QLatin1String("stdin")) {
        // The input has no name on the command line at all, so it can only be recognised through
        // the open standard input.
        setup.stdinFile = input;
        inputArg = QStringLiteral("-");
    }
    // The PDF name must stay at index 3, because the second run below replaces args[3].
    QStringList args{QStringLiteral("--report"), QStringLiteral("plot"), QStringLiteral("--pdf"),
                     pdf};
    if (well)
        args << QStringLiteral("--well");
    args << inputArg;
    const CliRun r = runCompute(args, setup);
    QVERIFY(r.finished);
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains("is the input file"), r.err.constData());
    // The exit code does not prove that the input survived, so its bytes are compared with what
    // was written.
    QCOMPARE(fileBytes(input), original);
    QCOMPARE(r.out, QByteArray());

    // Another file beside it is written as usual.
    const QString other = dir.filePath(QStringLiteral("other.pdf"));
    // The same command with only the PDF name changed has to succeed. This shows that the refusal
    // came from the target and not from the way the input was given.
    args[3] = other;
    const CliRun ok = runCompute(args, setup);
    QCOMPARE(ok.exitCode, 0);
    QVERIFY(fileBytes(other).startsWith("%PDF-"));
}

void TestCliTargets::optionValuesAreNoOptions_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("written"); // the file written in the folder, or empty
    QTest::addColumn<int>("exitCode");
    // Taken literally, "--well" would become the PDF's name and well.txt would be read as a plain
    // survey. A value that starts with "-" is refused instead, and the last two rows show that
    // "./" in front makes such names usable.
    QTest::newRow("--pdf --well") << QStringList{"--report", "plot", "--pdf", "--well", "well.txt"}
                                  << QString() << 2;
    QTest::newRow("--pdf=-x") << QStringList{"--report", "plot", "--pdf=-x", "--well", "well.txt"}
                              << QString() << 2;
    QTest::newRow("--pdf -") << QStringList{"--report", "plot", "--pdf", "-", "survey.txt"}
                             << QString() << 2;
    QTest::newRow("--pdf ./-x") << QStringList{"--report", "plot", "--pdf", "./-x", "survey.txt"}
                                << QStringLiteral("-x") << 0;
    QTest::newRow("--pdf=./--well")
        << QStringList{"--report", "plot", "--pdf=./--well", "--well", "well.txt"}
        << QStringLiteral("--well") << 0;
}

void TestCliTargets::optionValuesAreNoOptions()
{
    QFETCH(QStringList, args);
    QFETCH(QString, written);
    QFETCH(int, exitCode);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeTestFile(dir, QStringLiteral("well.txt"), WellFile);
    writeTestFile(dir, QStringLiteral("survey.txt"), Survey);
    // The tool works inside the new folder, so a file wrongly created as "-", "-x" or "--well"
    // would appear in the listing checked below.
    const CliRun r = runCompute(args, inFolder(dir.path()));
    QVERIFY(r.finished);
    QCOMPARE(r.exitCode, exitCode);
    QStringList expected{QStringLiteral("survey.txt"), QStringLiteral("well.txt")};
    if (written.isEmpty()) {
        QVERIFY2(r.err.contains("--pdf needs a file name") && r.err.contains("./-"),
                 r.err.constData());
    } else {
        expected << written;
        QVERIFY(fileBytes(dir.filePath(written)).startsWith("%PDF-"));
    }
    // `written` was appended last, but entries() lists by name, and "-x" comes before
    // "survey.txt".
    expected.sort();
    QCOMPARE(entries(dir.path()), expected);
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("well.txt"))), WellFile);
}

void TestCliTargets::writerPaintsOffscreen_data()
{
    QTest::addColumn<QString>("platform");
    QTest::newRow("xcb without a display") << QStringLiteral("xcb");
    QTest::newRow("wayland without a compositor") << QStringLiteral("wayland");
    QTest::newRow("a platform that does not exist") << QStringLiteral("nosuchplatform");
}

void TestCliTargets::writerPaintsOffscreen()
{
    QFETCH(QString, platform);
    // m_dir is shared by the rows, so the platform is part of the name and no row can pass on a
    // PDF written by another.
    const QString pdf = m_dir.filePath(QStringLiteral("platform-%1.pdf").arg(platform));
    CliSetup setup;
    // Both display variables are removed so that the rows behave the same on a desktop, where xcb
    // or wayland could otherwise start. A Qt GUI program that followed QT_QPA_PLATFORM here would
    // abort for want of a usable platform.
    setup.environment = [platform](QProcessEnvironment& env) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    };
    const CliRun r = runCompute({"--report", "table", "--pdf", pdf, m_survey}, setup);
    QVERIFY(r.finished);
    QVERIFY2(r.exitCode == 0, r.err.constData());
    // Even a warning about the platform counts as a failure, not just a missing PDF.
    QCOMPARE(r.err, QByteArray());
    QVERIFY(fileBytes(pdf).startsWith("%PDF-"));
}

void TestCliTargets::badRequests_data()
{
    QTest::addColumn<QByteArray>("field");  // whose length is replaced
    QTest::addColumn<QByteArray>("length"); // the decimal length sent for it
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("azimuth"); // the azimuth field's value
    QTest::newRow("well formed") << QByteArray() << QByteArray() << 0 << QByteArray("0");
    // 2^64 - 1 plus one wraps to 0: the value would be read from before the data.
    QTest::newRow("wellno of 2^64 - 1 bytes")
        << QByteArray("wellno") << QByteArray("18446744073709551615") << 2 << QByteArray("0");
    QTest::newRow("survey of 2^64 - 1 bytes")
        << QByteArray("survey") << QByteArray("18446744073709551615") << 2 << QByteArray("0");
    QTest::newRow("pdf of 2^64 - 2 bytes")
        << QByteArray("pdf") << QByteArray("18446744073709551614") << 2 << QByteArray("0");
    QTest::newRow("length of 2^64")
        << QByteArray("mode") << QByteArray("18446744073709551616") << 2 << QByteArray("0");
    QTest::newRow("survey one byte longer than sent")
        << QByteArray("survey") << QByteArray::number(Survey.size() + 1) << 2 << QByteArray("0");
    QTest::newRow("survey one byte shorter than sent")
        << QByteArray("survey") << QByteArray::number(Survey.size() - 1) << 2 << QByteArray("0");
    QTest::newRow("negative length")
        << QByteArray("azimuth") << QByteArray("-1") << 2 << QByteArray("0");
    // A request fed by hand: the azimuth must be a number from 0 to 360, or
    // the report would print "投影方位: NaN度".
    QTest::newRow("NaN azimuth") << QByteArray() << QByteArray() << 2 << QByteArray("nan");
    QTest::newRow("infinite azimuth") << QByteArray() << QByteArray() << 2 << QByteArray("inf");
    QTest::newRow("azimuth 360.5") << QByteArray() << QByteArray() << 2 << QByteArray("360.5");
    QTest::newRow("azimuth 360") << QByteArray() << QByteArray() << 0 << QByteArray("360");
}

void TestCliTargets::badRequests()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, length);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, azimuth);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    QByteArray bytes = request(QFile::encodeName(pdf), field, length);
    if (field != "azimuth")
        bytes.replace("azimuth 1\n0\n",
                      "azimuth " + QByteArray::number(azimuth.size()) + '\n' + azimuth + '\n');
    if (field == "wellno") {
        // What follows the overlong length is a complete survey field, so a
        // decoder that wrapped the length around would take the request.
        bytes.replace("wellno " + length + "\nW1\n", "wellno " + length + "\n");
    }
    QProcess writer;
    writer.start(QStringLiteral(NORVESSA_REPORT_PATH), {});
    QVERIFY(writer.waitForStarted());
    writer.write(bytes);
    writer.closeWriteChannel();
    QVERIFY(writer.waitForFinished(60000));
    QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(writer.exitCode(), exitCode);
    if (exitCode == 0) {
        QVERIFY(fileBytes(pdf).startsWith("%PDF-"));
    } else {
        QVERIFY(writer.readAllStandardError().contains("no valid request"));
        QCOMPARE(entries(dir.path()), QStringList());
    }
}

// Two report writers that never end, one that never reads its request (a
// request larger than a pipe holds: the sending waits too) and one that
// reads it and then hangs. Both are the real thing, small shell scripts in
// place of norvessa-report beside a copy of norvessa-compute. The tool
// stops each after its time limit, says so and exits 2. The limit is set to
// 2 s through the environment here rather than waiting out the default 60 s.
void TestCliTargets::hangingWriterIsStopped()
{
    // `$$` is the shell's process number and `$0` the path of the script, so the number is stored
    // beside the script as norvessa-report.pid. `exec` turns the shell into sleep without changing
    // the number, so the stored one stays that of the hanging process.
    const struct {
        const char* name;
        const char* script;
    } writers[] = {{"never-reads", "echo $$ > \"$0.pid\"\nexec sleep 600\n"},
                   {"reads-then-hangs", "echo $$ > \"$0.pid\"\ncat > /dev/null\nexec sleep 600\n"}};
    // A well number of 1 MiB: a request far larger than a pipe's 64 KiB.
    const QByteArray longWell = "\"" + QByteArray(1 << 20, 'W') + "\",\"d\",\"o\"\r\n" + Survey;

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString input = writeTestFile(dir, QStringLiteral("long.txt"), longWell);
    // QProcess can be neither copied nor moved, hence the pointers. Declared after `dir`, the
    // processes are destroyed before the folder is removed, also when a failed check returns
    // early, and destroying a QProcess kills it if it is still running.
    std::vector<std::unique_ptr<QProcess>> runs;
    std::vector<QElapsedTimer> runTimes;
    QStringList pidFiles;
    for (const auto& w : writers) {
        const QString bin = dir.filePath(QString::fromLatin1(w.name));
        QVERIFY(QDir().mkpath(bin));
        const QString compute = bin + QStringLiteral("/norvessa-compute");
        QVERIFY(QFile::copy(QStringLiteral(NORVESSA_COMPUTE_PATH), compute));
        QVERIFY(QFile::setPermissions(compute, QFile::ReadOwner | QFile::ExeOwner));
        const QString fake = bin + QStringLiteral("/norvessa-report");
        writeTestFile(dir, QString::fromLatin1(w.name) + QStringLiteral("/norvessa-report"),
                      QByteArray("#!/bin/sh\n") + w.script);
        QVERIFY(QFile::setPermissions(fake, QFile::ReadOwner | QFile::ExeOwner));
        // Runs, timers and process files are filled in the order of `writers`, so one index serves
        // all of them below.
        pidFiles << fake + QStringLiteral(".pid");
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("NORVESSA_REPORT_WRITER_TIME_LIMIT"), QStringLiteral("2"));
        p->setProcessEnvironment(env);
        p->start(compute,
                 {QStringLiteral("--report"), QStringLiteral("plot"), QStringLiteral("--pdf"),
                  bin + QStringLiteral("/r.pdf"), QStringLiteral("--well"), input});
        runTimes.emplace_back().start();
        QVERIFY(p->waitForStarted());
        runs.push_back(std::move(p));
    }
    // Both tools were started before either is waited for, so their time limits run side by side.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        QProcess& p = *runs[i];
        QVERIFY2(p.waitForFinished(150000), writers[i].name);
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 2);
        const QByteArray err = p.readAllStandardError();
        QVERIFY2(err.contains("the report writer did not finish within 2 s"), err.constData());
        // Stopped at the limit, not before it.
        QVERIFY2(runTimes[i].elapsed() >= 2000, writers[i].name);
        // The hanging writer itself has been ended (and reaped: no zombie left).
        const pid_t writer = static_cast<pid_t>(fileBytes(pidFiles[int(i)]).trimmed().toInt());
        // A missing process file is read as 0. It has to be stopped here, because kill with
        // process number 0 addresses the test's own process group and would succeed.
        QVERIFY(writer > 0);
        // Signal 0 sends nothing and only asks whether the process exists. It would still succeed
        // for a zombie.
        QCOMPARE(::kill(writer, 0), -1);
        // ESRCH means that there is no such process. EPERM would mean that one exists but may not
        // be signalled.
        QCOMPARE(errno, ESRCH);
        QVERIFY(!QFile::exists(
            dir.filePath(QString::fromLatin1(writers[i].name) + QStringLiteral("/r.pdf"))));
    }
}

// Starts a QCoreApplication without a GUI, so the test itself needs no display.
QTEST_GUILESS_MAIN(TestCliTargets)
#include "test_cli_targets.moc"
