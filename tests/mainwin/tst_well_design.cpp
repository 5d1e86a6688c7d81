// The well's design in the main window: "设计轨道…" of the 选项 menu typed
// into through its real widgets, its checks, the targets' results against
// values worked by hand, and the design kept with the well: saved, read
// back, cleared by 新 建 and counted by the unsaved-changes question.

#include "../support/modal_answers.h"
#include "main_window_test.h"
#include "mainwin/main_window.h"
#include "mainwin/survey_text_edit.h"
#include "mainwin/target_table.h"
#include "mainwin/well_design_dialog.h"
#include "widgets/mic_title_bar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace norvessa;
using norvessa::test::chooseFile;
using norvessa::test::MessageSeen;
using norvessa::test::ModalAnswers;
using norvessa::test::readAndAnswerMessage;
using norvessa::test::readBytes;
using norvessa::test::writeBytes;

namespace {

// A vertical hole to 2000: with its projection of 1000 it reaches a vertical
// depth of 3000, right below the wellhead all the way.
const QString VerticalSurvey = QStringLiteral("1000,0,0\n2000,0,0");
const QByteArray HeaderAndSurvey = "\"W-1\",\"2027/01/05\",\"Li\"\r\n1000,0,0\r\n2000,0,0\r\n";
const QString Plan = QStringLiteral("0,0,0\n2000,0,0");
// What 保 存 writes with the plan and the three targets of typeDesign().
const QByteArray SavedDesign =
    "\"W-1\",\"2027/01/05\",\"Li\"\r\n"
    "\"plan\",\"0,0,0\r\n2000,0,0\"\r\n"
    "\"target\",\"name=T1\",\"tvd=1500\",\"north=3\",\"east=4\",\"radius=5\"\r\n"
    "\"target\",\"name=T2\",\"tvd=1500\",\"north=3\",\"east=4\",\"radius=4.999999999\"\r\n"
    "\"target\",\"name=Deep\",\"tvd=3500\",\"north=0\",\"east=0\",\"radius=10\"\r\n"
    "1000,0,0\r\n2000,0,0\r\n";

using DesignWork = std::function<void(WellDesignDialog*, ModalAnswers&)>;

// Types `text` into the cell through its editor, as the user does: the
// editor opened on the cell, the text typed, Enter.
void typeCell(TargetTable* table, int row, int column, const QString& text)
{
    // Editors closed before are deleted later: the new one is the one not
    // seen before.
    const QList<QLineEdit*> before = table->viewport()->findChildren<QLineEdit*>();
    table->setCurrentCell(row, column);
    table->editItem(table->item(row, column));
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : table->viewport()->findChildren<QLineEdit*>()) {
        if (!before.contains(e))
            editor = e;
    }
    QVERIFY(editor);
    if (text.isEmpty()) { // a cell left empty
        QTest::keyClick(editor, Qt::Key_Escape);
        return;
    }
    editor->selectAll();
    // Each character as a key event carrying it, as a keyboard layout or an
    // input method sends it (keyClicks takes Latin-1 only).
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
    // Enter commits the text from the event loop.
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(table->item(row, column)->text(), text);
}

// 添加靶点, then the row's five texts typed.
void addTarget(WellDesignDialog* dialog, const QStringList& texts)
{
    QTest::mouseClick(dialog->addButton, Qt::LeftButton);
    const int row = dialog->targets->rowCount() - 1;
    for (int c = 0; c < texts.size(); ++c)
        typeCell(dialog->targets, row, c, texts[c]);
}

QStringList rowTexts(const TargetTable* table, int row)
{
    QStringList texts;
    for (int c = 0; c < TargetTable::ColumnCount; ++c)
        texts << (table->item(row, c) ? table->item(row, c)->text() : QString());
    return texts;
}

// The plan typed and three targets beside the vertical hole: 3 north and 4
// east of it at a depth it crosses, 5 from it (sqrt(3^2 + 4^2)) in the
// direction atan2(4, 3) = 53.13°, hit with a radius of 5 and missed with
// 4.999999999; and one below the deepest point the hole reaches.
void typeDesign(WellDesignDialog* dialog)
{
    dialog->planBox->setFocus();
    QTest::keyClicks(dialog->planBox, QStringLiteral("0,0,0"));
    QTest::keyClick(dialog->planBox, Qt::Key_Return);
    QTest::keyClicks(dialog->planBox, QStringLiteral("2000,0,0"));
    addTarget(dialog, {"T1", "1500", "3", "4", "5"});
    addTarget(dialog, {"T2", "1500", "3", "4", "4.999999999"});
    addTarget(dialog, {"Deep", "3500", "0", "0", "10"});
}

} // namespace

class WellDesignTest final : public norvessa::test::MainWindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase() { prepareTestCase(); }
    void init()
    {
        openWindow();
        QVERIFY(m_files.isValid());
    }
    void cleanup() { m_window.reset(); }

    void windowInTheProgramsStyle();
    void typedPlanAndTargets();
    void refusedEntries_data();
    void refusedEntries();
    void cancelAndClear();
    void pasteAndReadFile();
    void savedAndReadBack();
    void fileWithoutDesignUnchanged();
    void newClears();
    void unsavedAfterPlanChangeOnly();
    void unreadableDesignInFile();
    void largestDistanceInTheFoot();
    void planFromTheTieOn();

private:
    // 设计轨道… with `work` run on its window while it shows; false when the
    // window did not show or a window came unasked.
    bool designWindow(const DesignWork& work)
    {
        ModalAnswers answers;
        answers.expect<WellDesignDialog>([&](WellDesignDialog* dialog) { work(dialog, answers); });
        child<QAction>("design")->trigger();
        return answers.unexpected() == 0 && answers.allAnswered();
    }
    void typeWellAndDesign()
    {
        fill(QStringLiteral("W-1"), QStringLiteral("2027/01/05"), QStringLiteral("Li"),
             VerticalSurvey);
        QVERIFY(designWindow([](WellDesignDialog* d, ModalAnswers&) {
            typeDesign(d);
            QTest::mouseClick(d->okButton, Qt::LeftButton);
        }));
    }
    QString path(const char* name) const { return m_files.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_files;
};

void WellDesignTest::windowInTheProgramsStyle()
{
    QAction* item = child<QAction>("design");
    QCOMPARE(item->text(), QStringLiteral("设计轨道…"));
    QVERIFY(child<QAction>("query")->parent() == item->parent()); // in 选项, beside 查询…
    QVERIFY(designWindow([](WellDesignDialog* d, ModalAnswers&) {
        QCOMPARE(d->windowTitle(), QStringLiteral("设计轨道"));
        QCOMPARE(d->font().family(), QStringLiteral("宋体"));
        QCOMPARE(d->font().pointSize(), 9);
        QCOMPARE(d->palette().color(QPalette::Window), QColor(192, 255, 255));
        QVERIFY(d->findChild<MicTitleBar*>());
        QCOMPARE(d->okButton->text(), QStringLiteral("确定"));
        QCOMPARE(d->cancelButton->text(), QStringLiteral("取消"));
        QCOMPARE(d->clearButton->text(), QStringLiteral("清除"));
        QCOMPARE(d->readFileButton->text(), QStringLiteral("读入文件…"));
        QStringList headings;
        for (int c = 0; c < TargetTable::ColumnCount; ++c)
            headings << d->targets->horizontalHeaderItem(c)->text();
        QCOMPARE(headings, (QStringList{"名称", "垂深", "北坐标", "东坐标", "靶半径", "靶心距",
                                        "方位", "结果"}));
        QCOMPARE(d->tieOnLabel->text(), QStringLiteral("从井口起算"));
        d->reject();
    }));
}

void WellDesignTest::typedPlanAndTargets()
{
    fill(QStringLiteral("W-1"), QStringLiteral("2027/01/05"), QStringLiteral("Li"), VerticalSurvey);
    QVERIFY(designWindow([](WellDesignDialog* d, ModalAnswers&) {
        typeDesign(d);
        // The results follow the typing, against the survey as computed.
        QCOMPARE(rowTexts(d->targets, 0),
                 (QStringList{"T1", "1500", "3", "4", "5", "5.00", "53.13", "中靶"}));
        QCOMPARE(rowTexts(d->targets, 1),
                 (QStringList{"T2", "1500", "3", "4", "4.999999999", "5.00", "53.13", "未中靶"}));
        QCOMPARE(rowTexts(d->targets, 2), (QStringList{"Deep", "3500", "0", "0", "10", "", "",
                                                       "井眼轨迹（含外推1000米）达不到靶点垂深"}));
        // A radius made 5 again: the row's results change with it.
        typeCell(d->targets, 1, 4, QStringLiteral("5"));
        QCOMPARE(d->targets->item(1, 7)->text(), QStringLiteral("中靶"));
        typeCell(d->targets, 1, 4, QStringLiteral("4.999999999"));
        QTest::mouseClick(d->okButton, Qt::LeftButton);
        QVERIFY(!d->isVisible());
    }));
    const WellDesign& design = m_window->wellDesign();
    QCOMPARE(QString::fromStdString(design.planText), QStringLiteral("0,0,0\r\n2000,0,0"));
    QCOMPARE(design.targets.size(), std::size_t(3));
    QCOMPARE(QString::fromStdString(design.targets[1].name), QStringLiteral("T2"));
    QCOMPARE(design.targets[1].radius, 4.999999999);
    // The plan computed: its two stations, straight down from the wellhead.
    QVERIFY(design.hasPlan());
    QCOMPARE(design.plan.stations.size(), std::size_t(2));
    QCOMPARE(design.plan.stations[1].tvd, 2000.0);
    QVERIFY(m_window->hasUnsavedChanges());
}

void WellDesignTest::refusedEntries_data()
{
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QStringList>("target");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("caretLine"); // 1-based in the plan box, 0: not looked at
    QTest::newRow("plan line of two numbers")
        << QStringLiteral("0,0,0\n1500,12.5\n2000,1,1") << QStringList()
        << QStringLiteral("设计轨道第2行有错：需要三个数，用逗号隔开") << 2;
    QTest::newRow("plan depths decreasing")
        << QStringLiteral("0,0,0\n1500,1,1\n1400,1,1") << QStringList()
        << QStringLiteral("设计轨道第3行有错：井深必须大于上一行的井深") << 3;
    QTest::newRow("plan with an empty line") << QStringLiteral("0,0,0\n\n1400,1,1") << QStringList()
                                             << QStringLiteral("设计轨道第2行有错：空行") << 2;
    QTest::newRow("opposite directions")
        << QStringLiteral("0,0,0\n100,180,0") << QStringList()
        << QStringLiteral("设计轨道第2行有错：无法计算这一段") << 2;
    QTest::newRow("radius 0") << Plan << QStringList{"T", "1500", "3", "4", "0"}
                              << QStringLiteral("靶点第1行：靶半径必须大于0") << 0;
    QTest::newRow("no name") << Plan << QStringList{"", "1500", "3", "4", "5"}
                             << QStringLiteral("靶点第1行：靶点名称必须填") << 0;
    QTest::newRow("quote in the name")
        << Plan << QStringList{"T\"1", "1500", "3", "4", "5"}
        << QStringLiteral("靶点第1行：靶点名称中不能含有双引号(\")") << 0;
    QTest::newRow("depth no number") << Plan << QStringList{"T", "15o0", "3", "4", "5"}
                                     << QStringLiteral("靶点第1行：垂深必须是数字") << 0;
    QTest::newRow("exponent") << Plan << QStringList{"T", "1500", "3", "4e1", "5"}
                              << QStringLiteral("靶点第1行：东坐标必须是数字") << 0;
    QTest::newRow("a character the file cannot store")
        << Plan << QStringList{"T\uE831", "1500", "3", "4", "5"}
        << QStringLiteral("靶点名称中含有文件无法保存的字符") << 0;
}

void WellDesignTest::refusedEntries()
{
    QFETCH(QString, plan);
    QFETCH(QStringList, target);
    QFETCH(QString, message);
    QFETCH(int, caretLine);
    fill(QStringLiteral("W-1"), QStringLiteral("2027/01/05"), QStringLiteral("Li"), VerticalSurvey);
    QVERIFY(designWindow([&](WellDesignDialog* d, ModalAnswers& answers) {
        d->planBox->setPlainText(plan);
        if (!target.isEmpty())
            addTarget(d, target);
        MessageSeen seen;
        answers.expect(readAndAnswerMessage(&seen));
        QTest::mouseClick(d->okButton, Qt::LeftButton);
        QCOMPARE(seen.text, message);
        // The window stays, and loses nothing typed.
        QVERIFY(d->isVisible());
        QCOMPARE(d->planBox->toPlainText(), plan);
        if (!target.isEmpty())
            QCOMPARE(rowTexts(d->targets, 0).mid(0, 5), target);
        if (caretLine > 0)
            QCOMPARE(d->planBox->textCursor().blockNumber() + 1, caretLine);
        d->reject();
    }));
    QVERIFY(m_window->wellDesign().empty());
}

void WellDesignTest::cancelAndClear()
{
    typeWellAndDesign();
    const WellDesign before = m_window->wellDesign();
    // 取消 leaves the design as it was, whatever was typed.
    QVERIFY(designWindow([](WellDesignDialog* d, ModalAnswers&) {
        QCOMPARE(d->planBox->toPlainText(), QStringLiteral("0,0,0\n2000,0,0"));
        QCOMPARE(d->targets->rowCount(), 3);
        d->planBox->setPlainText(QStringLiteral("1,1,1"));
        QTest::mouseClick(d->cancelButton, Qt::LeftButton);
    }));
    QCOMPARE(m_window->wellDesign().planText, before.planText);
    QCOMPARE(m_window->wellDesign().targets.size(), std::size_t(3));
    // 删除靶点 takes the current row; 清除 and 确定 leave the well without a design.
    QVERIFY(designWindow([](WellDesignDialog* d, ModalAnswers&) {
        d->targets->setCurrentCell(0, 0);
        QTest::mouseClick(d->removeButton, Qt::LeftButton);
        QCOMPARE(d->targets->rowCount(), 2);
        QCOMPARE(d->targets->item(0, 0)->text(), QStringLiteral("T2"));
        QTest::mouseClick(d->clearButton, Qt::LeftButton);
        QCOMPARE(d->planBox->toPlainText(), QString());
        QCOMPARE(d->targets->rowCount(), 0);
        QTest::mouseClick(d->okButton, Qt::LeftButton);
    }));
    QVERIFY(m_window->wellDesign().empty());
    QVERIFY(!m_window->wellDesign().hasPlan());
}

void WellDesignTest::pasteAndReadFile()
{
    // Spreadsheet rows with their header row pasted arrive as the survey box
    // takes them; a survey file's stations are read in by 读入文件….
    const QString bare = path("plan.txt");
    QVERIFY(writeBytes(bare, "0,0,0\r\n1500,10,45\r\n2500,30,45\r\n"));
    QVERIFY(designWindow([&](WellDesignDialog* d, ModalAnswers& answers) {
        QApplication::clipboard()->setText(QStringLiteral("井深\t井斜\t方位\r\n0\t0\t0\r\n"
                                                          "1500\t10\t45\r\n"));
        d->planBox->setFocus();
        QTest::keyClick(d->planBox, Qt::Key_V, Qt::ControlModifier);
        QVERIFY2(d->planBox->toPlainText().startsWith(QStringLiteral("0,0,0\n1500,10,45")),
                 qPrintable(d->planBox->toPlainText()));
        answers.expect(chooseFile(bare));
        QTest::mouseClick(d->readFileButton, Qt::LeftButton);
        QCOMPARE(d->planBox->toPlainText(), QStringLiteral("0,0,0\n1500,10,45\n2500,30,45"));
        QTest::mouseClick(d->okButton, Qt::LeftButton);
    }));
    QCOMPARE(m_window->wellDesign().plan.stations.size(), std::size_t(3));
}

void WellDesignTest::savedAndReadBack()
{
    typeWellAndDesign();
    const QString file = path("W-1.txt");
    QCOMPARE(saveAs(file), 1);
    QCOMPARE(readBytes(file), SavedDesign);
    QVERIFY(!m_window->hasUnsavedChanges());

    // 新 建, then the file opened again: the same plan and targets.
    {
        ModalAnswers none;
        QCOMPARE(clickAnswering("Command4", none), 0);
    }
    QVERIFY(m_window->wellDesign().empty());
    QCOMPARE(open(file), 1);
    QCOMPARE(boxes(), QStringLiteral("W-1|2027/01/05|Li|1000,0,0\n2000,0,0"));
    QVERIFY(!m_window->hasUnsavedChanges());
    QCOMPARE(QString::fromStdString(m_window->wellDesign().planText),
             QStringLiteral("0,0,0\r\n2000,0,0"));
    QVERIFY(designWindow([](WellDesignDialog* d, ModalAnswers&) {
        QCOMPARE(d->planBox->toPlainText(), QStringLiteral("0,0,0\n2000,0,0"));
        QCOMPARE(rowTexts(d->targets, 1),
                 (QStringList{"T2", "1500", "3", "4", "4.999999999", "5.00", "53.13", "未中靶"}));
        QCOMPARE(d->targets->rowCount(), 3);
        QTest::mouseClick(d->okButton, Qt::LeftButton);
    }));
    // 确定 on what was read is no change.
    QVERIFY(!m_window->hasUnsavedChanges());
    QVERIFY(m_window->wellDesign().hasPlan());
    // Saved again, byte for byte the same file.
    QCOMPARE(saveAs(path("again.txt")), 1);
    QCOMPARE(readBytes(path("again.txt")), SavedDesign);
}

void WellDesignTest::fileWithoutDesignUnchanged()
{
    // A well without a design is saved as ever; one whose design was cleared too.
    fill(QStringLiteral("W-1"), QStringLiteral("2027/01/05"), QStringLiteral("Li"), VerticalSurvey);
    QCOMPARE(saveAs(path("plain.txt")), 1);
    QCOMPARE(readBytes(path("plain.txt")), HeaderAndSurvey);
    QVERIFY(writeBytes(path("designed.txt"), SavedDesign));
    QCOMPARE(open(path("designed.txt")), 1);
    QVERIFY(designWindow([](WellDesignDialog* d, ModalAnswers&) {
        QTest::mouseClick(d->clearButton, Qt::LeftButton);
        QTest::mouseClick(d->okButton, Qt::LeftButton);
    }));
    QVERIFY(m_window->hasUnsavedChanges());
    QCOMPARE(saveAs(path("cleared.txt")), 1);
    QCOMPARE(readBytes(path("cleared.txt")), HeaderAndSurvey);
}

void WellDesignTest::newClears()
{
    typeWellAndDesign();
    {
        ModalAnswers answers;
        QCOMPARE(answerDiscardQuestion(answers), 1);
        QCOMPARE(clickAnswering("Command4", answers), 1);
    }
    QVERIFY(m_window->wellDesign().empty());
    QVERIFY(!m_window->wellDesign().hasPlan());
    QVERIFY(!m_window->hasUnsavedChanges());
    QVERIFY(designWindow([](WellDesignDialog* d, ModalAnswers&) {
        QCOMPARE(d->planBox->toPlainText(), QString());
        QCOMPARE(d->targets->rowCount(), 0);
        d->reject();
    }));
}

void WellDesignTest::unsavedAfterPlanChangeOnly()
{
    QVERIFY(writeBytes(path("designed.txt"), SavedDesign));
    QCOMPARE(open(path("designed.txt")), 1);
    QVERIFY(!m_window->hasUnsavedChanges());
    QVERIFY(!m_window->windowTitle().isEmpty());
    // One plan line changed, nothing else.
    QVERIFY(designWindow([](WellDesignDialog* d, ModalAnswers&) {
        d->planBox->setPlainText(QStringLiteral("0,0,0\n2100,0,0"));
        QTest::mouseClick(d->okButton, Qt::LeftButton);
    }));
    QVERIFY(m_window->hasUnsavedChanges());
    QVERIFY(m_window->isWindowModified());
    // 新 建 asks, and 取消 keeps everything.
    MessageSeen question;
    {
        ModalAnswers answers;
        answers.expect<QMessageBox>([&](QMessageBox* box) {
            question.text = box->text();
            box->button(QMessageBox::Cancel)->click();
        });
        QCOMPARE(clickAnswering("Command4", answers), 1);
    }
    QCOMPARE(question.text, QStringLiteral("是否保存对井号 W-1 的修改？"));
    QCOMPARE(QString::fromStdString(m_window->wellDesign().planText),
             QStringLiteral("0,0,0\r\n2100,0,0"));
    // Back to the text read: no change any more.
    QVERIFY(designWindow([](WellDesignDialog* d, ModalAnswers&) {
        d->planBox->setPlainText(QStringLiteral("0,0,0\n2000,0,0"));
        QTest::mouseClick(d->okButton, Qt::LeftButton);
    }));
    QVERIFY(!m_window->hasUnsavedChanges());
    // A target's radius changed alone is a change too.
    QVERIFY(designWindow([](WellDesignDialog* d, ModalAnswers&) {
        typeCell(d->targets, 0, 4, QStringLiteral("6"));
        QTest::mouseClick(d->okButton, Qt::LeftButton);
    }));
    QVERIFY(m_window->hasUnsavedChanges());
}

void WellDesignTest::unreadableDesignInFile()
{
    // A design record that does not read refuses the file: the boxes stay.
    fill(QStringLiteral("Mine"), QStringLiteral("d"), QStringLiteral("o"), VerticalSurvey);
    QByteArray bad = SavedDesign;
    bad.replace("radius=5\"", "radius=0\"");
    QVERIFY(writeBytes(path("bad.txt"), bad));
    MessageSeen message;
    QCOMPARE(open(path("bad.txt"), &message), 2);
    QVERIFY2(message.text.endsWith(QStringLiteral("\n文件中的设计轨道或靶点无法读取")),
             qPrintable(message.text));
    QCOMPARE(boxes(), QStringLiteral("Mine|d|o|1000,0,0\n2000,0,0"));
    QVERIFY(m_window->wellDesign().empty());
}

void WellDesignTest::largestDistanceInTheFoot()
{
    fill(QStringLiteral("W-1"), QStringLiteral("2027/01/05"), QStringLiteral("Li"),
         QStringLiteral("1000,0,0\n2000,0,0\n2500,0,0"));
    const auto footShown = [this] {
        auto* foot = m_window->findChild<QLabel*>(QStringLiteral("designFoot"));
        return foot && foot->isVisible() ? foot->text() : QString();
    };
    // Without a plan the foot says nothing (and the window keeps its size).
    const QSize before = m_window->size();
    click("Command2");
    QCOMPARE(footShown(), QString());
    QCOMPARE(m_window->size(), before);
    QVERIFY(designWindow([](WellDesignDialog* d, ModalAnswers&) {
        d->planBox->setPlainText(Plan);
        QTest::mouseClick(d->okButton, Qt::LeftButton);
    }));
    // The hole runs down the plan to 2000; its last station lies 500 below
    // the plan's end, the nearest point of the plan to it.
    QCOMPARE(footShown(), QStringLiteral("最大距设计 500.00 米（井深 2500.00）"));
    // A changed survey takes the figure away with the readouts; 计 算 brings it back.
    survey()->setPlainText(QStringLiteral("1000,0,0"));
    QCOMPARE(footShown(), QString());
    click("Command2");
    QCOMPARE(footShown(), QStringLiteral("最大距设计 0.00 米（井深 1000.00）"));
    // No plan any more: no line.
    QVERIFY(designWindow([](WellDesignDialog* d, ModalAnswers&) {
        QTest::mouseClick(d->clearButton, Qt::LeftButton);
        QTest::mouseClick(d->okButton, Qt::LeftButton);
    }));
    QCOMPARE(footShown(), QString());
}

void WellDesignTest::planFromTheTieOn()
{
    // A well going on from a tie-on 3 north and 4 east of the wellhead at
    // 1000, its plan starting there too: the hole runs down the plan (from
    // the wellhead the plan would lie 5 away from it).
    const QByteArray file =
        "\"W\",\"d\",\"o\"\r\n"
        "\"facts\",\"tie-on=1000,0,0,1000,3,4\",\"azimuth-ref=true\",\"declination=0\","
        "\"convergence=0\",\"to-north=true\",\"unit=m\",\"elevation=\"\r\n"
        "\"plan\",\"1000,0,0\r\n2000,0,0\"\r\n"
        "1500,0,0\r\n2000,0,0\r\n";
    QVERIFY(writeBytes(path("tied.txt"), file));
    QCOMPARE(open(path("tied.txt")), 1);
    click("Command2");
    auto* foot = child<QLabel>("designFoot");
    QCOMPARE(foot->text(), QStringLiteral("最大距设计 0.00 米（井深 1500.00）"));
    QCOMPARE(m_window->wellDesign().plan.tieOn.north, 3.0);
    // Saved again with its facts and its plan: the same file.
    QCOMPARE(saveAs(path("tied-again.txt")), 1);
    QCOMPARE(readBytes(path("tied-again.txt")), file);
    QVERIFY(designWindow([](WellDesignDialog* d, ModalAnswers& answers) {
        QCOMPARE(d->tieOnLabel->text(), QStringLiteral("从连接点起算（井深 1000.00）"));
        // A plan starting above the tie-on is refused.
        d->planBox->setPlainText(QStringLiteral("900,0,0\n2000,0,0"));
        MessageSeen seen;
        answers.expect(readAndAnswerMessage(&seen));
        QTest::mouseClick(d->okButton, Qt::LeftButton);
        QCOMPARE(seen.text, QStringLiteral("设计轨道第1行有错：井深必须大于连接点井深"));
        d->reject();
    }));
    // A file whose plan starts above its tie-on: read, compared with
    // nothing, and the foot says why.
    QByteArray above = file;
    above.replace("\"plan\",\"1000,0,0", "\"plan\",\"900,0,0");
    QVERIFY(writeBytes(path("above.txt"), above));
    QCOMPARE(open(path("above.txt")), 1);
    click("Command2");
    QVERIFY(!m_window->wellDesign().hasPlan());
    QCOMPARE(foot->text(), QStringLiteral("设计轨道第1行有错：井深必须大于连接点井深"));
}

QTEST_MAIN(WellDesignTest)
#include "tst_well_design.moc"
