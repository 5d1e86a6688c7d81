// The main window's survey box Text1 beside a bare QPlainTextEdit of the same
// size and font, in the same run, offscreen:
// - pasting a million survey lines with Ctrl+V, and a million spreadsheet rows;
// - a key (a digit typed at the end) and an arrow (Up) after that paste;
// - opening a 16 MiB well file into the empty box (Form1::ReadWellFile; the
//   bare box reads the file, decodes it and takes its text), and of that the
//   filling of the box alone (Text1::setSurveyText; bare: setPlainText) with
//   the file's survey text;
// - the survey text a computation takes (Text1: toPlainText and CR LF; bare:
//   toPlainText) for information.
// A third column, the bare box with two stock labels showing the caret's block
// and column, gives what showing the indicators at all costs (a key or arrow
// repaints a label as well as the box).
// Each figure is the median of the repeats (keys and arrows: of 25 each per
// repeat); every step is timed up to the end of the events it posted. Before
// each key and each arrow the event loop runs idle for 20 ms, as between a
// person's keystrokes: what a key costs then (the caret's blink restarted,
// the box and its neighbours repainted after a pause) is not what keys sent
// back to back cost. For the key and the arrow the ratio to the box with
// labels is also given per repeat, as median and range over the repeats.
// Goals: paste and opening within 1.1x of the bare box, key and arrow within
// 1.2x.
//
//   bench_mainwin [--lines N] [--repeat R] [--check]   (defaults 1000000 and 3)
//
// --check: 2000 lines, a 64 KiB well file, one repeat; fails only when Text1 does not end with
// the text the bare box ends with after the paste and the keys (the test
// suite runs it).

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include "mainwin/main_window.h"
#include "mainwin/survey_text_edit.h"
#include "mainwin/well_file.h"
#include "widgets/fonts.h"

using namespace norvessa;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <class F> double timedMs(F&& step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    QCoreApplication::processEvents();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Survey lines of increasing depth, LF or tab-separated cells.
QString surveyLines(int lines, char separator, const char* lineEnd)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(lines) * 24);
    char line[64];
    for (int i = 0; i < lines; ++i) {
        std::snprintf(line, sizeof line, "%d.%02d%c%d.%02d%c%d.%02d%s", 100 + i, i % 100, separator,
                      i % 90, (i * 7) % 100, separator, i % 360, (i * 13) % 100, lineEnd);
        text += line;
    }
    return QString::fromStdString(text);
}

// A well file just under the size the reader accepts.
bool writeBigWellFile(const QString& path, std::size_t maxBytes)
{
    std::string text = "\"NV-16\",\"2026-12-22\",\"Bench\"\r\n";
    char line[64];
    for (int i = 0;; ++i) {
        const int n = std::snprintf(line, sizeof line, "%d.%02d,%d.%02d,%d.%02d\r\n", 100 + i,
                                    i % 100, i % 90, (i * 7) % 100, i % 360, (i * 13) % 100);
        if (text.size() + static_cast<std::size_t>(n) > maxBytes)
            break;
        text.append(line, static_cast<std::size_t>(n));
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(text.data(), static_cast<qint64>(text.size())) ==
               static_cast<qint64>(text.size());
}

// One box under test: Text1 inside a real main window, or the bare widget.
struct Subject {
    std::unique_ptr<QWidget> window;
    QPlainTextEdit* box = nullptr;
    std::function<void(const QString&)> open;
    std::function<void(const QString&)> fill; // a survey text with CR LF breaks
    std::function<std::string()> surveyText;
};

Subject makeText1()
{
    Subject s;
    auto* form = new Form1;
    s.window.reset(form);
    s.box = form->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    s.open = [form](const QString& path) { form->ReadWellFile(path); };
    s.fill = [box = static_cast<SurveyTextEdit*>(s.box)](const QString& text) {
        box->setSurveyText(text);
    };
    s.surveyText = [box = s.box] { return toCrLf(box->toPlainText()).toStdString(); };
    return s;
}

// The bare box; with `indicators`, also two framed labels showing the caret's
// block number and position in the block, the least that showing a caret
// position with stock Qt costs.
Subject makeBare(const QSize& size, bool indicators)
{
    Subject s;
    s.window = std::make_unique<QWidget>();
    s.window->resize(size + QSize(20, 60));
    auto* box = new QPlainTextEdit(s.window.get());
    box->setGeometry(QRect(QPoint(10, 10), size));
    box->setFont(QFont(QStringLiteral("宋体"), 12));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setTabChangesFocus(true);
    s.box = box;
    if (indicators) {
        const auto label = [&](int left) {
            auto* l = new QLabel(s.window.get());
            l->setGeometry(left, size.height() + 20, size.width() / 2 - 5, 17);
            l->setFrameStyle(QFrame::Box | QFrame::Plain);
            l->setAutoFillBackground(true);
            return l;
        };
        QLabel* line = label(10);
        QLabel* column = label(10 + size.width() / 2);
        const auto show = [box, line, column] {
            const QTextCursor cursor = box->textCursor();
            line->setText(QStringLiteral("  行：") + QString::number(cursor.blockNumber() + 1));
            column->setText(QStringLiteral("  列：") +
                            QString::number(cursor.positionInBlock() + 1));
        };
        QObject::connect(box, &QPlainTextEdit::cursorPositionChanged, line, show);
        show();
    }
    s.open = [box](const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        QStringDecoder decoder("GB18030");
        box->setPlainText(decoder.decode(file.readAll()));
    };
    s.fill = [box](const QString& text) { box->setPlainText(text); };
    s.surveyText = [box] { return box->toPlainText().toStdString(); };
    return s;
}

constexpr int KeysPerRepeat = 25;

struct Figures {
    std::vector<double> paste, key, arrow, rows, open, fill, text;
    QString typed; // the box's text after the paste and the keys
};

// The idle pause before a key, ms.
constexpr int PauseMs = 20;

void run(Subject subject, Figures& f, const QString& lines, const QString& rows,
         const QString& wellFile, const QString& wellSurvey)
{
    subject.window->show();
    if (!QTest::qWaitForWindowExposed(subject.window.get()))
        std::fprintf(stderr, "window not exposed\n");
    QPlainTextEdit* box = subject.box;
    box->setFocus();

    f.open.push_back(timedMs([&] { subject.open(wellFile); }));
    box->clear();
    QCoreApplication::processEvents();
    f.fill.push_back(timedMs([&] { subject.fill(wellSurvey); }));
    box->clear();
    QCoreApplication::processEvents();

    QApplication::clipboard()->setText(lines);
    f.paste.push_back(timedMs([&] { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); }));
    std::vector<double> keys, arrows;
    for (int i = 0; i < KeysPerRepeat; ++i) {
        QTest::qWait(PauseMs);
        keys.push_back(timedMs([&] { QTest::keyClick(box, '7'); }));
    }
    for (int i = 0; i < KeysPerRepeat; ++i) {
        QTest::qWait(PauseMs);
        arrows.push_back(timedMs([&] { QTest::keyClick(box, Qt::Key_Up); }));
    }
    f.typed = box->toPlainText();
    f.key.push_back(median(keys));
    f.arrow.push_back(median(arrows));
    std::string text;
    f.text.push_back(timedMs([&] { text = subject.surveyText(); }));

    box->clear();
    QCoreApplication::processEvents();
    QApplication::clipboard()->setText(rows);
    f.rows.push_back(timedMs([&] { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); }));
}

void report(const char* what, const std::vector<double>& bare, const std::vector<double>& labelled,
            const std::vector<double>& text1, const char* goal)
{
    const double b = median(bare);
    const double l = median(labelled);
    const double t = median(text1);
    std::printf("%-34s %10.2f %10.2f %10.2f %8.3f %8.3f   %s\n", what, b, l, t, t / b, t / l, goal);
}

// Text1 over the box with labels, repeat by repeat: median and range.
void reportRatios(const char* what, const std::vector<double>& labelled,
                  const std::vector<double>& text1)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < labelled.size() && i < text1.size(); ++i)
        ratios.push_back(text1[i] / labelled[i]);
    if (ratios.empty())
        return;
    const auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("  %s, Text1 / +labels per repeat: %.3f (%.3f-%.3f)\n", what, median(ratios), *lo,
                *hi);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int lines = 1000000;
    int repeat = 3;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0)
            check = true;
        else if (std::strcmp(argv[i], "--lines") == 0 && i + 1 < argc)
            lines = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc)
            repeat = std::atoi(argv[++i]);
    }
    if (check) {
        lines = 2000;
        repeat = 1;
    }
    QApplication app(argc, argv);
    installFontSubstitutions();
    QApplication::setFont(QFont(QStringLiteral("宋体"), 9));

    QTemporaryDir dir;
    const QString wellFile = dir.filePath(QStringLiteral("BIG.txt"));
    if (!dir.isValid() ||
        !writeBigWellFile(wellFile, check ? std::size_t(65536)
                                          : static_cast<std::size_t>(MaxWellFileBytes))) {
        std::fprintf(stderr, "cannot write the well file\n");
        return 1;
    }
    const QString survey = surveyLines(lines, ',', "\n");
    const QString cells = surveyLines(lines, '\t', "\r\n");
    QString wellSurvey;
    {
        QFile file(wellFile);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        wellSurvey = QString::fromLatin1(bytes.mid(bytes.indexOf('\n') + 1));
    }

    QSize boxSize;
    {
        Form1 probe;
        boxSize = probe.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->size();
    }

    Figures bare, labelled, text1;
    for (int r = 0; r < repeat; ++r) {
        // Turning the order round spreads the machine's drift over all three.
        for (int k = 0; k < 3; ++k) {
            switch ((r + k) % 3) {
            case 0:
                run(makeBare(boxSize, false), bare, survey, cells, wellFile, wellSurvey);
                break;
            case 1:
                run(makeBare(boxSize, true), labelled, survey, cells, wellFile, wellSurvey);
                break;
            default:
                run(makeText1(), text1, survey, cells, wellFile, wellSurvey);
                break;
            }
        }
        std::fprintf(stderr, "repeat %d of %d done\n", r + 1, repeat);
    }

    std::printf("%d lines, %d repeats; well file %lld bytes; milliseconds, median\n", lines, repeat,
                static_cast<long long>(QFile(wellFile).size()));
    std::printf("%-34s %10s %10s %10s %8s %8s   %s\n", "", "bare", "+labels", "Text1", "/bare",
                "/+labels", "goal /bare");
    report("paste survey lines (Ctrl+V)", bare.paste, labelled.paste, text1.paste, "<= 1.1");
    report("key after the paste", bare.key, labelled.key, text1.key, "<= 1.2");
    report("arrow after the paste", bare.arrow, labelled.arrow, text1.arrow, "<= 1.2");
    reportRatios("key", labelled.key, text1.key);
    reportRatios("arrow", labelled.arrow, text1.arrow);
    report("paste spreadsheet rows (Ctrl+V)", bare.rows, labelled.rows, text1.rows, "<= 1.1");
    report("open the well file", bare.open, labelled.open, text1.open, "<= 1.1");
    report("  of it: filling the box", bare.fill, labelled.fill, text1.fill, "(information)");
    report("survey text for the computation", bare.text, labelled.text, text1.text,
           "(information)");
    if (text1.typed != bare.typed || labelled.typed != bare.typed) {
        std::fprintf(stderr, "bench_mainwin: Text1 does not hold what the bare box holds after the "
                             "paste and the keys\n");
        return 1;
    }
    return 0;
}
