// A survey of 100,000 stations through the main window as a user works with
// it: computed, listed, drawn, previewed, queried, saved and read back. Each
// window opens with the whole survey and makes only what it shows: the
// station list the lines on screen, the preview the pages in view.

#include "../support/modal_answers.h"
#include "main_window_test.h"
#include "mainwin/main_window.h"
#include "reports/page_image_view.h"
#include "reports/print_preview.h"
#include "views/projection_view.h"
#include "views/query_window.h"
#include "views/section_view.h"
#include "views/station_list_model.h"
#include "views/station_list_window.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace norvessa;
using norvessa::test::ModalAnswers;

namespace {

constexpr int Stations = 100'000;

// Every 10 m at 60 degrees towards 90: the first station builds from the
// vertical wellhead along its arc, every later one runs straight on.
QString largeSurvey()
{
    QString text;
    text.reserve(Stations * 12);
    for (int k = 1; k <= Stations; ++k)
        text += QString::number(10 * k) + QStringLiteral(",60,90\n");
    return text;
}

// The displacement of the last station, the largest, from the closed forms
// of the two pieces with 3.14159 for pi, as "0.00".
QString lastDisplacement()
{
    const double i = 60 * 3.14159 / 180;
    const double flat = 10 * (1 - std::cos(i)) / i + 10.0 * (Stations - 1) * std::sin(i);
    return QString::number(std::round(flat * 100) / 100, 'f', 2);
}

} // namespace

class LargeSurveyTest final : public norvessa::test::MainWindowTestBase {
    Q_OBJECT
private slots:
    void initTestCase() { prepareTestCase(); }
    void init() { openWindow(); }
    void cleanup() { m_window.reset(); }
    void computeShowSaveAndReadBack();
    void pasteFromSpreadsheet();
};

void LargeSurveyTest::computeShowSaveAndReadBack()
{
    const QString text = largeSurvey();
    box("Text2")->setText(QStringLiteral("H-1"));
    survey()->setPlainText(text);
    click("Command2");
    QVERIFY(!m_window->isInputError());
    QCOMPARE(m_window->wellData().stationCount, Stations);
    QCOMPARE(box("Text5")->text(), lastDisplacement());
    QCOMPARE(box("Text7")->text(), QStringLiteral("1000000.00"));

    // 显示数据: every station a row, only the rows in view made as text.
    {
        ModalAnswers answers;
        int rows = -1;
        std::size_t made = 0;
        answers.expect<Form2>([&](Form2* list) {
            rows = list->List1->model()->rowCount();
            // Once the list has been painted.
            if (!QTest::qWaitFor([list] { return list->stationModel->linesMade() > 0; }))
                qWarning("the list was not painted");
            made = list->stationModel->linesMade();
            QTest::mouseClick(list->MyButton1, Qt::LeftButton);
        });
        click("MyButton1");
        QCOMPARE(answers.seen(), 1);
        QCOMPARE(rows, Stations);
        QVERIFY2(made > 0 && made < 2000, qPrintable(QString::number(made)));
    }

    // 显示图形 and 垂直投影 open over the whole path.
    {
        ModalAnswers answers;
        answers.expect<frmZoom>([](frmZoom* view) { ModalAnswers::dismiss(view); });
        click("MyButton3");
        QCOMPARE(answers.seen(), 1);
        answers.expect<frmSection>([](frmSection* view) { ModalAnswers::dismiss(view); });
        child<QAction>("section")->trigger();
        QCOMPARE(answers.seen(), 2);
        QCOMPARE(answers.unexpected(), 0);
    }

    // 数 据: 2,500 pages, of which the preview draws the first few only;
    // 图 形: one page.
    {
        ModalAnswers answers;
        int pages = -1;
        std::size_t held = 0;
        answers.expect<yl>([&](yl* preview) {
            pages = preview->pageCount();
            held = preview->heldPages().size();
            preview->close();
        });
        click("MyButton6");
        QCOMPARE(answers.seen(), 1);
        QCOMPARE(pages, 2500);
        QVERIFY2(held >= 1 && held <= 3, qPrintable(QString::number(held)));
        answers.expect<yl>([&](yl* preview) {
            pages = preview->pageCount();
            held = preview->heldPages().size();
            preview->close();
        });
        click("MyButton5");
        QCOMPARE(answers.seen(), 2);
        QCOMPARE(pages, 1);
        QCOMPARE(held, std::size_t(1));
    }

    // 查询…: the station at 500,000 m.
    {
        ModalAnswers answers;
        QString md;
        answers.expect<frmQuery>([&](frmQuery* query) {
            query->Text1->setText(QStringLiteral("500000"));
            QTest::mouseClick(query->MyButton1, Qt::LeftButton);
            md = query->readouts.front()->text();
            QTest::mouseClick(query->MyButton2, Qt::LeftButton);
        });
        child<QAction>("query")->trigger();
        QCOMPARE(answers.seen(), 1);
        QCOMPARE(md, QStringLiteral("500000.00"));
    }

    // 保 存, then 打 开 the file again: the same survey, the same figures.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("H-1.txt"));
    {
        ModalAnswers answers;
        answers.expect<QFileDialog>(
            [&](QFileDialog* dialog) { norvessa::test::chooseInFileDialog(dialog, path); });
        click("Command1");
        QCOMPARE(answers.seen(), 1);
    }
    const QByteArray saved = norvessa::test::readBytes(path);
    QCOMPARE(saved.count("\r\n"), Stations + 1);
    QVERIFY(saved.endsWith("\r\n999990,60,90\r\n1000000,60,90\r\n"));

    click("Command4"); // 新 建: saved, so nothing is asked
    QVERIFY(survey()->toPlainText().isEmpty());
    m_window->openWellFileAt(path);
    QCOMPARE(box("Text2")->text(), QStringLiteral("H-1"));
    QString reread = survey()->toPlainText();
    if (!reread.endsWith(QLatin1Char('\n')))
        reread += QLatin1Char('\n');
    QCOMPARE(reread, text);
    click("Command2");
    QVERIFY(!m_window->isInputError());
    QCOMPARE(box("Text5")->text(), lastDisplacement());
}

// 100,000 rows of a spreadsheet pasted into the survey box: the tabs become
// commas and the rows compute.
void LargeSurveyTest::pasteFromSpreadsheet()
{
    QString rows;
    for (int k = 1; k <= Stations; ++k)
        rows += QString::number(10 * k) + QStringLiteral("\t60\t90\n");
    QGuiApplication::clipboard()->setText(rows);
    survey()->setFocus();
    QTest::keyClick(survey(), Qt::Key_V, Qt::ControlModifier);
    QString pasted = survey()->toPlainText();
    if (!pasted.endsWith(QLatin1Char('\n')))
        pasted += QLatin1Char('\n');
    QCOMPARE(pasted, largeSurvey());
    click("Command2");
    QVERIFY(!m_window->isInputError());
    QCOMPARE(box("Text5")->text(), lastDisplacement());
}

QTEST_MAIN(LargeSurveyTest)
#include "tst_large_survey.moc"
