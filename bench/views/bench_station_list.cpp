// The station list Form2 beside a bare QTableView over a plain model of the
// same rows, in one run, offscreen, at 1,000, 10,000 and 100,000 stations:
//
// - open: from creating the window to the end of the list's first painted
//   frame (Form2 with its title bar, header and buttons; the reference a
//   QTableView of the list's size and font, without headings or grid, over a
//   QAbstractListModel that writes each row it is asked for with one
//   snprintf, as the list's model makes each row as it is shown);
// - end: with the focus given to the list and its frame drawn, Ctrl+End up
//   to the next painted frame of the list (the last station in view).
//
// The two are timed turn about, REPEATS times each; each repeat gives the
// ratio program / reference, printed as the median and range over the
// repeats beside the median times.
//
//   bench_station_list [--repeats R] [--check]   (default 15)
//
// --check: one repeat at 1,000 stations; fails only when the two views do
// not show the same first and last lines (the test suite runs it).

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractListModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

#include "engine/computation.h"
#include "views/station_list_window.h"
#include "widgets/fonts.h"

using namespace norvessa;

namespace {

// The characters of a plain row: the number, then ten fields of 13.
constexpr int PlainLineLength = 4 + 10 * 13;

class PlainRows final : public QAbstractListModel {
public:
    explicit PlainRows(const WellData& well) : m_well(well) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_well.stationCount;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        // The row written out plainly: the number, then the ten values
        // with two decimals, in the list's field widths (the dogleg per 25 m).
        const auto k = static_cast<std::size_t>(index.row());
        char line[256];
        std::snprintf(line, sizeof line,
                      "%4d%13.2f%13.2f%13.2f%13.2f%13.2f%13.2f%13.2f%13.2f%13.2f%13.2f",
                      index.row() + 1, m_well.md[k], m_well.incl[k], m_well.azi[k], m_well.tvd[k],
                      m_well.north[k], m_well.east[k], m_well.displacement[k], m_well.closureAzi[k],
                      m_well.projDisplacement[k], m_well.dogleg[k] / 4);
        return QString::fromLatin1(line);
    }

private:
    const WellData& m_well;
};

class PaintSeen final : public QObject {
public:
    bool seen = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            seen = true;
        return false;
    }
};

void untilPainted(QWidget* viewport)
{
    PaintSeen spy;
    viewport->installEventFilter(&spy);
    QElapsedTimer guard;
    guard.start();
    while (!spy.seen && guard.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    viewport->removeEventFilter(&spy);
}

// Delivers what is pending, paints included, until a pass draws nothing.
void settle()
{
    for (int pass = 0; pass < 20; ++pass) {
        PaintSeen spy;
        QCoreApplication::instance()->installEventFilter(&spy);
        QCoreApplication::processEvents();
        QCoreApplication::instance()->removeEventFilter(&spy);
        if (!spy.seen)
            return;
    }
}

double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

struct Times {
    double open = 0;
    double end = 0;
    QString first, last;
};

Times timeView(const std::function<std::unique_ptr<QWidget>()>& make,
               const std::function<QTableView*(QWidget*)>& listOf)
{
    Times t;
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QWidget> window = make();
    window->show();
    QTableView* list = listOf(window.get());
    untilPainted(list->viewport());
    t.open = ms(timer);
    t.first = list->model()->index(list->rowAt(0), 0).data().toString();
    // The list takes the keys; the frame that shows its focus is drawn
    // before the key is timed.
    list->setFocus();
    settle();
    timer.start();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::sendEvent(list, &press);
    untilPainted(list->viewport());
    t.end = ms(timer);
    t.last = list->model()->index(list->rowAt(list->viewport()->height() - 1), 0).data().toString();
    window.reset();
    QCoreApplication::processEvents();
    return t;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void print(const char* what, int stations, const std::vector<double>& program,
           const std::vector<double>& plain)
{
    std::vector<double> ratios;
    for (std::size_t k = 0; k < program.size(); ++k)
        ratios.push_back(program[k] / plain[k]);
    std::printf("%-5s %7d stations: Form2 %8.2f ms, bare view %8.2f ms, ratio %.2f (%.2f-%.2f)\n",
                what, stations, median(program), median(plain), median(ratios),
                *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int repeats = 15;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0)
            check = true;
        else if (std::strcmp(argv[i], "--repeats") == 0 && i + 1 < argc)
            repeats = std::max(1, std::atoi(argv[++i]));
    }
    if (check)
        repeats = 1;
    QApplication app(argc, argv);
    installFontSubstitutions();

    const std::vector<int> sizes =
        check ? std::vector<int>{1000} : std::vector<int>{1000, 10000, 100000};
    for (int stations : sizes) {
        std::string text;
        for (int k = 1; k <= stations; ++k)
            text += std::to_string(10 * k) + "," + std::to_string(k % 90) + "," +
                    std::to_string(k % 360) + "\r\n";
        WellData well;
        CalculationState state;
        if (js(well, state, text, "B").outcome != Outcome::Completed) {
            std::fprintf(stderr, "the survey did not compute\n");
            return 1;
        }
        QSize listSize;
        QFont listFont;
        {
            Form2 probe(well);
            listSize = probe.List1->size();
            listFont = probe.List1->font();
        }
        const auto makeProgram = [&well] { return std::unique_ptr<QWidget>(new Form2(well)); };
        const auto programList = [](QWidget* w) { return static_cast<Form2*>(w)->List1; };
        PlainRows rows(well);
        const auto makePlain = [&] {
            // The rows' height before the model, as a plain view of many
            // rows is set up: set after, every row is resized one by one.
            auto* view = new QTableView;
            view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
            view->verticalHeader()->setDefaultSectionSize(QFontMetrics(listFont).height() + 2);
            view->setModel(&rows);
            view->resize(listSize);
            view->setFont(listFont);
            view->setShowGrid(false);
            view->verticalHeader()->hide();
            view->horizontalHeader()->hide();
            // Whole lines, scrolled across: the column as wide as a line of
            // digits with two to spare, and the view's text margins.
            view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
            view->setColumnWidth(
                0,
                QFontMetrics(listFont).horizontalAdvance(QString(PlainLineLength + 2, u'0')) + 8);
            return std::unique_ptr<QWidget>(view);
        };
        const auto plainList = [](QWidget* w) { return static_cast<QTableView*>(w); };

        std::vector<double> programOpen, plainOpen, programEnd, plainEnd;
        for (int r = 0; r < repeats; ++r) {
            // Turn about, the order changing each repeat.
            Times a, b;
            if (r % 2 == 0) {
                a = timeView(makeProgram, programList);
                b = timeView(makePlain, plainList);
            } else {
                b = timeView(makePlain, plainList);
                a = timeView(makeProgram, programList);
            }
            if (a.first != b.first || a.last != b.last) {
                std::fprintf(stderr, "the views show other lines:\n%s\n%s\n%s\n%s\n",
                             qPrintable(a.first), qPrintable(b.first), qPrintable(a.last),
                             qPrintable(b.last));
                return 1;
            }
            programOpen.push_back(a.open);
            plainOpen.push_back(b.open);
            programEnd.push_back(a.end);
            plainEnd.push_back(b.end);
        }
        print("open", stations, programOpen, plainOpen);
        print("end", stations, programEnd, plainEnd);
    }
    return 0;
}
