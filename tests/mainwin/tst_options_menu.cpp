// The main window's menu 选项: the method and the dogleg base, kept in the
// settings store, the labels that name them, and the query window 查询….

#include "../support/modal_answers.h"
#include "main_window_test.h"
#include "mainwin/main_window.h"
#include "views/query_window.h"
#include "widgets/my_button.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace norvessa;
using norvessa::test::MessageSeen;
using norvessa::test::ModalAnswers;

namespace {

// Triggers the actions of the options menu and checks what follows in the window's labels and
// readouts, in wellData() and in the settings file. Since the window reads the stored choice when
// it is created, tests of stored values close it, write or inspect the file, and open it again.
// init() deletes the settings file before opening the window, so each test starts from the
// defaults. The query tests go through inQueryWindow(), which computes the example, opens the
// modal query window, runs the caller's steps in it and closes it.
const QString Example =
    QStringLiteral("300,1.5,345.56\n400,4.5,245.56\n800,10.67,123\n1300,16.5,89");

} // namespace

class OptionsMenuTest final : public norvessa::test::MainWindowTestBase {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void items();
    void choiceIsKeptAndReadAtStart();
    void unknownStoredValuesFallBack();
    void historyKeepsTheChoice();
    void unusableSettingsFileIsLeftAlone();
    void choiceRecomputesReadouts();
    void anotherCopysChoiceStays();
    void queryWindow();
    void queryRefusals_data();
    void queryRefusals();
    void queryNeedsStations();
    void queryTakesFullWidthDigits();
    void queryOnTheMethodsCurve_data();
    void queryOnTheMethodsCurve();
    void queryRefusedSurveys_data();
    void queryRefusedSurveys();

private:
    QAction* item(const char* name) const { return child<QAction>(name); }
    QSettings store() const { return QSettings(settingsFile(), QSettings::IniFormat); }
    // Opens 查询… with the example computed and runs `inWindow` in it.
    void inQueryWindow(const std::function<void(frmQuery*)>& inWindow,
                       const std::vector<ModalAnswers::Answer>& messages = {},
                       const QString& text = Example);
};

void OptionsMenuTest::initTestCase()
{
    prepareTestCase();
}

void OptionsMenuTest::init()
{
    // Has to precede openWindow(), or the window would start with the choice an earlier test
    // stored.
    QFile::remove(settingsFile());
    openWindow();
}

void OptionsMenuTest::cleanup()
{
    m_window.reset();
}

void OptionsMenuTest::items()
{
    auto* options = child<QMenu>("options");
    QCOMPARE(options->title(), QStringLiteral("选项"));
    const QList<QAction*> top = options->actions();
    QCOMPARE(top.size(), 6);
    QCOMPARE(top[0]->menu(), child<QMenu>("methodMenu"));
    QCOMPARE(top[0]->text(), QStringLiteral("计算方法"));
    QCOMPARE(top[1]->text(), QStringLiteral("狗腿基长"));
    QVERIFY(top[2]->isSeparator());
    QCOMPARE(top[3]->text(), QStringLiteral("井信息…"));
    QCOMPARE(top[4]->text(), QStringLiteral("查询…"));
    QCOMPARE(top[5]->text(), QStringLiteral("设计轨道…"));

    QStringList names;
    for (QAction* a : child<QMenu>("methodMenu")->actions()) {
        QVERIFY(a->isCheckable());
        QVERIFY(a->actionGroup() && a->actionGroup()->isExclusive());
        names << a->text() + (a->isChecked() ? QStringLiteral("*") : QString());
    }
    QCOMPARE(names, (QStringList{"曲率半径法*", "最小曲率法", "平衡正切法", "平均角法"}));
    names.clear();
    for (QAction* a : child<QMenu>("baseMenu")->actions()) {
        if (a->isVisible()) // "100英尺" shows for a well in feet only
            names << a->text() + (a->isChecked() ? QStringLiteral("*") : QString());
    }
    QCOMPARE(names, (QStringList{"25米*", "30米"}));

    // The defaults show as they always have.
    QCOMPARE(child<QLabel>("Label7")->text(), QStringLiteral("°/25m"));
    QCOMPARE(child<QLabel>("Label1_5")->text(),
             QStringLiteral("Norvessa 定向井轨迹计算\n曲率半径法"));
}

void OptionsMenuTest::choiceIsKeptAndReadAtStart()
{
    // A history entry of its own section, which the choice leaves alone.
    {
        QSettings s = store();
        s.setValue(QStringLiteral("RFile3/File0"), QStringLiteral("/tmp/a.txt"));
        s.setValue(QStringLiteral("RFile3/FirstFile"), QStringLiteral("0"));
    }
    item("method_mcm")->trigger();
    item("base30")->trigger();
    {
        const QSettings s = store();
        QCOMPARE(s.value(QStringLiteral("Options/Method")).toString(), QStringLiteral("mcm"));
        QCOMPARE(s.value(QStringLiteral("Options/DoglegBase")).toString(), QStringLiteral("30"));
        QCOMPARE(s.value(QStringLiteral("RFile3/File0")).toString(), QStringLiteral("/tmp/a.txt"));
        QCOMPARE(s.value(QStringLiteral("RFile3/FirstFile")).toString(), QStringLiteral("0"));
        QCOMPARE(s.childGroups(), (QStringList{"Options", "RFile3"}));
    }
    QCOMPARE(child<QLabel>("Label7")->text(), QStringLiteral("°/30m"));

    // The next start reads them.
    m_window.reset();
    openWindow();
    QVERIFY(item("method_mcm")->isChecked());
    QVERIFY(!item("method_roc")->isChecked());
    QVERIFY(item("base30")->isChecked());
    QCOMPARE(m_window->wellData().method, SurveyMethod::MinimumCurvature);
    QCOMPARE(m_window->wellData().doglegBase, DoglegBase::Per30m);
    QCOMPARE(child<QLabel>("Label7")->text(), QStringLiteral("°/30m"));
    QCOMPARE(box("Text6")->accessibleName(), QStringLiteral("最大狗腿(°/30m)"));
    QCOMPARE(child<QLabel>("Label1_5")->text(),
             QStringLiteral("Norvessa 定向井轨迹计算\n最小曲率法"));
}

void OptionsMenuTest::unknownStoredValuesFallBack()
{
    // init() has already opened a window on empty settings; it is closed so that the values below
    // are in place before the next start.
    m_window.reset();
    {
        QSettings s = store();
        // Differs from the valid value mcm only in case, so the match must be case-sensitive.
        s.setValue(QStringLiteral("Options/Method"), QStringLiteral("MCM"));
        // A well-formed number, but not one of the two bases on offer.
        s.setValue(QStringLiteral("Options/DoglegBase"), QStringLiteral("100"));
    }
    openWindow();
    QVERIFY(item("method_roc")->isChecked());
    QVERIFY(item("base25")->isChecked());
    QCOMPARE(m_window->wellData().method, SurveyMethod::RadiusOfCurvature);
    QCOMPARE(m_window->wellData().doglegBase, DoglegBase::Per25m);
}

// Opening a file rewrites the history's group; the choice stays.
void OptionsMenuTest::historyKeepsTheChoice()
{
    item("method_average")->trigger();
    QTemporaryDir dir;
    const QString well = dir.filePath(QStringLiteral("w.txt"));
    QVERIFY(norvessa::test::writeBytes(well, "\"W\",\"\",\"\"\r\n300,1.5,345.56\r\n"));
    m_window->openWellFileAt(well);
    QSettings s = store();
    s.beginGroup(QStringLiteral("RFile3"));
    QStringList stored;
    for (const QString& key : s.childKeys())
        stored << s.value(key).toString();
    s.endGroup();
    QVERIFY2(stored.contains(well), qPrintable(stored.join(QLatin1Char('|'))));
    QCOMPARE(s.value(QStringLiteral("Options/Method")).toString(), QStringLiteral("average"));
    // Only the key chosen is written; the base reads as its default.
    QVERIFY(!s.contains(QStringLiteral("Options/DoglegBase")));
}

// A FIFO where the settings file belongs is never opened: the choice works
// for the run and the FIFO stays as it is.
void OptionsMenuTest::unusableSettingsFileIsLeftAlone()
{
    m_window.reset();
    QVERIFY(::mkfifo(QFile::encodeName(settingsFile()).constData(), 0600) == 0);
    openWindow();
    QVERIFY(item("method_roc")->isChecked());
    item("method_mcm")->trigger();
    item("base30")->trigger();
    QCOMPARE(m_window->wellData().method, SurveyMethod::MinimumCurvature);
    QVERIFY(item("base30")->isChecked());
    QCOMPARE(child<QLabel>("Label7")->text(), QStringLiteral("°/30m"));
    QVERIFY(QFileInfo(settingsFile()).isFile() == false);
    QVERIFY(QFile::remove(settingsFile()));
}

// The example's largest dogleg is 6.03 per 100 m: 1.51 per 25 m, 1.81 per 30 m.
void OptionsMenuTest::choiceRecomputesReadouts()
{
    survey()->setPlainText(Example);
    click("Command2");
    QCOMPARE(box("Text6")->text(), QStringLiteral("1.51"));
    QCOMPARE(box("Text5")->text(), QStringLiteral("123.99"));
    // No click on 计 算 follows: choosing an entry recomputes by itself while the readouts are
    // current.
    item("base30")->trigger();
    QCOMPARE(box("Text6")->text(), QStringLiteral("1.81"));
    item("method_tangential")->trigger();
    QCOMPARE(m_window->wellData().method, SurveyMethod::BalancedTangential);
    // The largest displacement depends on the method, so it has to move away from the value of the
    // default one.
    QVERIFY(box("Text5")->text() != QStringLiteral("123.99"));
    // Going back must give the first figures again, which shows that each choice computes from the
    // survey and not from earlier results.
    item("method_roc")->trigger();
    item("base25")->trigger();
    QCOMPARE(box("Text5")->text(), QStringLiteral("123.99"));
    QCOMPARE(box("Text6")->text(), QStringLiteral("1.51"));

    // Once the box is edited the readouts are gone; a choice then computes
    // nothing (a half-typed survey shows no message) and leaves them empty.
    survey()->setPlainText(QStringLiteral("300,1.5"));
    ModalAnswers answers;
    item("base30")->trigger();
    QCOMPARE(answers.seen(), 0);
    for (const char* name : {"Text5", "Text6", "Text7", "Text8"})
        QVERIFY(box(name)->text().isEmpty());
}

// Another running copy's choices, written into the settings file as that
// copy's QSettings writes it: a pick here changes only its own key, and 选项
// shows the stored choices when it opens. (Each file differs in size from
// the one before: QSettings knows a file changed by its size and time, and
// these writes come within a millisecond.)
void OptionsMenuTest::anotherCopysChoiceStays()
{
    using norvessa::test::readBytes;
    using norvessa::test::writeBytes;
    survey()->setPlainText(Example);
    click("Command2");
    QCOMPARE(box("Text6")->text(), QStringLiteral("1.51"));

    // The other copy chose 最小曲率法; this one, started before, picks 30米.
    QVERIFY(writeBytes(settingsFile(), "[Options]\nMethod=mcm\n"));
    item("base30")->trigger();
    {
        const QSettings s = store();
        QCOMPARE(s.value(QStringLiteral("Options/Method")).toString(), QStringLiteral("mcm"));
        QCOMPARE(s.value(QStringLiteral("Options/DoglegBase")).toString(), QStringLiteral("30"));
    }
    QCOMPARE(m_window->wellData().method, SurveyMethod::MinimumCurvature);
    QVERIFY(item("method_mcm")->isChecked());
    QVERIFY(item("base30")->isChecked());
    QCOMPARE(child<QLabel>("Label1_5")->text(),
             QStringLiteral("Norvessa 定向井轨迹计算\n最小曲率法"));

    // The other copy goes back to 曲率半径法 and 25米: opened, the menu
    // shows them, and the readouts are those of the stored choices.
    const QByteArray rocAnd25("[Options]\nDoglegBase=25\nMethod=roc\n\n\n");
    QVERIFY(writeBytes(settingsFile(), rocAnd25));
    auto* menu = child<QMenu>("options");
    menu->popup(m_window->mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    menu->hide();
    QVERIFY(item("method_roc")->isChecked());
    QVERIFY(item("base25")->isChecked());
    QCOMPARE(m_window->wellData().method, SurveyMethod::RadiusOfCurvature);
    QCOMPARE(child<QLabel>("Label7")->text(), QStringLiteral("°/25m"));
    QCOMPARE(box("Text6")->text(), QStringLiteral("1.51"));
    QCOMPARE(readBytes(settingsFile()), rocAnd25);

    // Without the menu opened in between: a method picked here leaves the
    // other copy's 30米 in the file.
    QVERIFY(writeBytes(settingsFile(), "[Options]\nDoglegBase=30\nMethod=roc\n"));
    item("method_average")->trigger();
    const QSettings s = store();
    QCOMPARE(s.value(QStringLiteral("Options/Method")).toString(), QStringLiteral("average"));
    QCOMPARE(s.value(QStringLiteral("Options/DoglegBase")).toString(), QStringLiteral("30"));
    QVERIFY(item("base30")->isChecked());
    QCOMPARE(m_window->wellData().doglegBase, DoglegBase::Per30m);
}

void OptionsMenuTest::inQueryWindow(const std::function<void(frmQuery*)>& inWindow,
                                    const std::vector<ModalAnswers::Answer>& messages,
                                    const QString& text)
{
    survey()->setPlainText(text);
    ModalAnswers answers;
    answers.expect<frmQuery>([&](frmQuery* window) {
        inWindow(window);
        QTest::mouseClick(window->MyButton2, Qt::LeftButton);
    });
    for (const ModalAnswers::Answer& answer : messages)
        answers.expect(answer);
    item("query")->trigger();
    QCOMPARE(answers.unexpected(), 0);
    QVERIFY(answers.allAnswered());
}

// The example's station 4 and a point between stations 2 and 3.
void OptionsMenuTest::queryWindow()
{
    QStringList atStation;
    QStringList between;
    QString azimuthLine;
    inQueryWindow([&](frmQuery* window) {
        azimuthLine = window->Label2->text();
        window->Text1->setText(QStringLiteral("1300"));
        QTest::mouseClick(window->MyButton1, Qt::LeftButton);
        for (QLineEdit* box : window->readouts)
            atStation << box->text();
        window->Combo1->setCurrentIndex(1); // 垂深
        // The blanks around the number must be ignored.
        window->Text1->setText(QStringLiteral(" 600 "));
        // Return in the depth box has to run the query just as the button does.
        QTest::keyClick(window->Text1, Qt::Key_Return);
        for (QLineEdit* box : window->readouts)
            between << box->text();
    });
    // The section azimuth is the closure azimuth of the last station.
    QCOMPARE(azimuthLine, QStringLiteral("视平移投影方位: 123.95度"));
    // The first three values are station 4 as entered. The closure azimuth 123.95 is also the
    // projection azimuth, so the displacement 123.99 appears again as the projected one.
    QCOMPARE(atStation, (QStringList{"1300.00", "16.50", "89.00", "1281.93", "-69.25", "102.84",
                                     "123.99", "123.95", "123.99", "测点 4"}));
    // Index 3 is the vertical depth, so it must repeat the 600 that was typed.
    QCOMPARE(between[3], QStringLiteral("600.00"));
    QCOMPARE(between.last(), QStringLiteral("内插"));
    const double md = between[0].toDouble();
    // Stations 2 and 3 lie at 400 and 800, so the interpolated measured depth must fall between
    // them.
    QVERIFY(md > 400 && md < 800);
}

void OptionsMenuTest::queryRefusals_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("no number") << 0 << "12a" << QueryDepthMessage;
    QTest::newRow("above the wellhead") << 0 << "-5" << QStringLiteral("井深不能小于0");
    QTest::newRow("too far ahead")
        << 0 << "2300.01" << QStringLiteral("井深超出末测点1000米，不再外推");
    QTest::newRow("vertical depth above the wellhead")
        << 1 << "-1" << QStringLiteral("垂深不能小于0");
    QTest::newRow("never so deep")
        << 1 << "5000" << QStringLiteral("井眼轨迹（含末测点以下外推1000米）达不到该垂深");
}

void OptionsMenuTest::queryRefusals()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    MessageSeen seen;
    QStringList after;
    QString kept;
    inQueryWindow(
        [&](frmQuery* window) {
            // A successful query fills the readouts first; otherwise finding them empty after the
            // refusal would prove nothing.
            window->Text1->setText(QStringLiteral("1300"));
            QVERIFY(window->query());
            window->Combo1->setCurrentIndex(kind);
            window->Text1->setText(typed);
            // query() returns false once its message has been answered, so the readouts can be
            // read straight afterwards.
            QVERIFY(!window->query());
            for (QLineEdit* box : window->readouts)
                after << box->text();
            kept = window->Text1->text();
        },
        {norvessa::test::readAndAnswerMessage(&seen)});
    QVERIFY(seen.isMessageBox);
    QCOMPARE(seen.text, message);
    // Builds a list of ReadoutCount empty strings, one for each readout.
    QCOMPARE(after, QStringList(frmQuery::ReadoutCount, QString())); // no stale values
    QCOMPARE(kept, typed);                                           // the typing is left to mend
}

void OptionsMenuTest::queryNeedsStations()
{
    // With an empty or blank survey the command does nothing: neither the query window nor a
    // message appears.
    for (const QString& text : {QString(), QStringLiteral("   ")}) {
        survey()->setPlainText(text);
        ModalAnswers answers;
        item("query")->trigger();
        QCOMPARE(answers.seen(), 0);
    }
    survey()->setPlainText(QStringLiteral("300,1.5"));
    ModalAnswers answers;
    MessageSeen seen;
    answers.expect(norvessa::test::readAndAnswerMessage(&seen));
    item("query")->trigger();
    QVERIFY2(seen.text.startsWith(QStringLiteral("输入错误：第1行有错")), qPrintable(seen.text));
    // The message must be the only modal window; a query window opened after it would be counted
    // as unexpected.
    QCOMPARE(answers.unexpected(), 0);
}

// "１５０" and "１５０．５" as a Chinese input method's full-width mode types
// them: ASCII in the box as typed, and a depth also when set without typing.
void OptionsMenuTest::queryTakesFullWidthDigits()
{
    QString typedBox;
    QString md;
    QString setMd;
    inQueryWindow([&](frmQuery* window) {
        window->Text1->setFocus();
        window->Text1->clear();
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("１５０"));
        QApplication::sendEvent(window->Text1, &commit);
        typedBox = window->Text1->text();
        QVERIFY(window->query());
        md = window->readouts[0]->text();
        window->Text1->setText(QStringLiteral("１５０．５"));
        QVERIFY(window->query());
        setMd = window->readouts[0]->text();
    });
    QCOMPARE(typedBox, QStringLiteral("150"));
    QCOMPARE(md, QStringLiteral("150.00"));
    QCOMPARE(setMd, QStringLiteral("150.50"));
}

// A point between stations on the chosen method's own curve, worked by hand:
// radius of curvature's azimuth 50 + 30 (cos 18 - cos 26.5) / (cos 18 -
// cos 35) = 62.76 at 965 m; average angle along the inclined station's
// azimuth 90 from a vertical station typed 270 (50 m at 5 degrees: 4.36 m).
void OptionsMenuTest::queryOnTheMethodsCurve_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QStringList>("shown"); // 井斜, 方位, 垂深, 南北, 东西
    QTest::newRow("roc") << "method_roc"
                         << "830,18,50\n1100,35,80"
                         << "965" << QStringList{"26.50", "62.76", "941.25", "111.33", "141.50"};
    QTest::newRow("average") << "method_average"
                             << "500,0,270\n600,10,90"
                             << "550" << QStringList{"5.00", "90.00", "549.81", "0.00", "4.36"};
}

void OptionsMenuTest::queryOnTheMethodsCurve()
{
    QFETCH(QString, method);
    QFETCH(QString, text);
    QFETCH(QString, depth);
    QFETCH(QStringList, shown);
    item(method.toLatin1().constData())->trigger();
    QStringList readouts;
    inQueryWindow(
        [&](frmQuery* window) {
            window->Text1->setText(depth);
            QVERIFY(window->query());
            for (int n : {1, 2, 3, 4, 5})
                readouts << window->readouts[std::size_t(n)]->text();
        },
        {}, text);
    QCOMPARE(readouts, shown);
}

// A survey the method cannot compute opens no query window: the input-error
// message names the line and the reason.
void OptionsMenuTest::queryRefusedSurveys_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("negative azimuth") << "method_roc"
                                      << "300,1.5,345\n400,5,-10"
                                      << "输入错误：第2行有错\n方位不能小于0";
    QTest::newRow("opposite directions") << "method_mcm"
                                         << "1000,90,0\n1100,90,180"
                                         << "输入错误：第2行有错\n无法计算这一段";
}

void OptionsMenuTest::queryRefusedSurveys()
{
    QFETCH(QString, method);
    QFETCH(QString, text);
    QFETCH(QString, message);
    item(method.toLatin1().constData())->trigger();
    survey()->setPlainText(text);
    ModalAnswers answers;
    MessageSeen seen;
    answers.expect(norvessa::test::readAndAnswerMessage(&seen));
    item("query")->trigger();
    QCOMPARE(answers.unexpected(), 0);
    QVERIFY(seen.isMessageBox);
    QCOMPARE(seen.text, message);
}

QTEST_MAIN(OptionsMenuTest)
#include "tst_options_menu.moc"
