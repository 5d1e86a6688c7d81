// "井信息…" of the 选项 menu through the real dialog: filled from the well's
// facts, 确定 applying and recomputing (values worked out by hand), 取消
// changing nothing, 清除 emptying it, a wrong box refused with its message,
// the correction boxes following the references, and a change of the facts
// alone counted as unsaved.

#include "../support/modal_answers.h"
#include "main_window_test.h"
#include "mainwin/well_facts_dialog.h"

#include <QAction>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using norvessa::FactsBox;
using norvessa::WellFactsDialog;
using norvessa::test::MessageSeen;
using norvessa::test::ModalAnswers;
using norvessa::test::readAndAnswerMessage;
using norvessa::test::writeBytes;

namespace {

const QByteArray FactsFile =
    "\"F-1\",\"d\",\"o\"\r\n\"facts\",\"tie-on=1410,12,44.5,1398.25,-20.5,30\","
    "\"azimuth-ref=magnetic\",\"declination=-4\",\"convergence=0\",\"to-north=true\","
    "\"unit=m\",\"elevation=25\"\r\n1500,12.5,45\r\n";

// The number boxes' texts, "|" between them.
QString boxTexts(const WellFactsDialog* dialog)
{
    QStringList texts;
    for (const QLineEdit* box : dialog->boxes)
        texts << box->text();
    return texts.join(QLatin1Char('|'));
}

// Types `text` over what the box holds: by keys, or committed by an input
// method where it holds characters beyond Latin-1 (full-width digits).
void type(WellFactsDialog* dialog, FactsBox which, const QString& text)
{
    QLineEdit* box = dialog->box(which);
    box->setFocus();
    bool latin1 = true;
    for (const QChar c : text)
        latin1 = latin1 && c.unicode() < 0x100;
    if (latin1) {
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, text);
        return;
    }
    box->clear();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(box, &commit);
}

void press(norvessa::MyButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class WellFactsDialogTest final : public norvessa::test::MainWindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase() { prepareTestCase(); }
    void init() { openWindow(); }
    void cleanup() { m_window.reset(); }

    void filledFromTheWellAndCancelled();
    void typedFactsApplyAndRecompute();
    void wrongBoxRefused();
    void clearEmptiesEveryBox();
    void correctionBoxesFollowTheReferences_data();
    void correctionBoxesFollowTheReferences();
    void factsChangeAloneIsUnsaved();

private:
    // Opens the dialog from 选项 with `answer` run on it; false when it did
    // not appear or other windows appeared.
    bool inDialog(const std::function<void(WellFactsDialog*)>& answer)
    {
        ModalAnswers answers;
        answers.expect<WellFactsDialog>(answer);
        child<QAction>("wellFacts")->trigger();
        return answers.seen() >= 1 && answers.unexpected() == 0 && answers.allAnswered();
    }
    bool openFactsFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("facts.txt"));
        return writeBytes(path, FactsFile) && open(path) == 1;
    }

    QTemporaryDir m_dir;
};

void WellFactsDialogTest::filledFromTheWellAndCancelled()
{
    QVERIFY(openFactsFile());
    const norvessa::WellFacts before = m_window->wellFacts();
    QVERIFY(inDialog([](WellFactsDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("井信息"));
        QCOMPARE(boxTexts(d), QStringLiteral("1410|12|44.5|1398.25|-20.5|30|-4||25"));
        QVERIFY(d->surveyMagnetic->isChecked());
        QVERIFY(d->toTrue->isChecked());
        QVERIFY(d->metres->isChecked());
        QVERIFY(d->box(FactsBox::Declination)->isEnabled());
        QVERIFY(!d->box(FactsBox::Convergence)->isEnabled()); // magnetic to true
        QCOMPARE(d->MyButton1->text(), QStringLiteral("确定"));
        QCOMPARE(d->MyButton2->text(), QStringLiteral("取消"));
        QCOMPARE(d->MyButton3->text(), QStringLiteral("清除"));
        // Typed over, then cancelled: nothing is taken.
        type(d, FactsBox::Declination, QStringLiteral("7"));
        d->feet->setChecked(true);
        press(d->MyButton2);
        QVERIFY(!d->isVisible());
    }));
    QVERIFY(m_window->wellFacts() == before);
    QVERIFY(!m_window->hasUnsavedChanges());
}

void WellFactsDialogTest::typedFactsApplyAndRecompute()
{
    fill(QStringLiteral("W"), QStringLiteral("d"), QStringLiteral("o"), QStringLiteral("1100,0,0"));
    click("Command2");
    // From the wellhead: vertical, no displacement.
    QCOMPARE(box("Text5")->text(), QStringLiteral("0"));
    QCOMPARE(m_window->wellData().tvd[0], 1100.0);

    // A tie-on vertical below a point 30 m north and 40 m east of the
    // wellhead, typed partly in full-width digits: the readouts are computed
    // again, the displacement is the 3-4-5 triangle's 50 m, TVD 990 + 100.
    QVERIFY(inDialog([](WellFactsDialog* d) {
        type(d, FactsBox::TieOnMd, QStringLiteral("１０００"));
        QCOMPARE(d->box(FactsBox::TieOnMd)->text(), QStringLiteral("1000"));
        type(d, FactsBox::TieOnIncl, QStringLiteral("0"));
        type(d, FactsBox::TieOnAzi, QStringLiteral("0"));
        type(d, FactsBox::TieOnTvd, QStringLiteral("990"));
        type(d, FactsBox::TieOnNorth, QStringLiteral("３０"));
        type(d, FactsBox::TieOnEast, QStringLiteral("40"));
        press(d->MyButton1);
        QVERIFY(!d->isVisible());
    }));
    const norvessa::WellFacts& f = m_window->wellFacts();
    QVERIFY(f.tieOn.has_value());
    QCOMPARE(f.tieOn->north, 30.0);
    QCOMPARE(box("Text5")->text(), QStringLiteral("50"));
    QCOMPARE(box("Text7")->text(), QStringLiteral("1100.00"));
    QCOMPARE(m_window->wellData().tvd[0], 1090.0);
    QCOMPARE(m_window->wellData().north[0], 30.0);
    QCOMPARE(m_window->wellData().east[0], 40.0);
}

void WellFactsDialogTest::wrongBoxRefused()
{
    // Each refusal is a message; the dialog stays open with every box as
    // typed and the wrong box takes the focus.
    ModalAnswers answers;
    MessageSeen incomplete;
    MessageSeen inclination;
    answers.expect<WellFactsDialog>([&](WellFactsDialog* d) {
        type(d, FactsBox::TieOnMd, QStringLiteral("1000"));
        press(d->MyButton1); // the other five are empty
        QVERIFY(d->isVisible());
        QCOMPARE(d->focusWidget(), d->box(FactsBox::TieOnIncl));
        type(d, FactsBox::TieOnIncl, QStringLiteral("200"));
        type(d, FactsBox::TieOnAzi, QStringLiteral("0"));
        type(d, FactsBox::TieOnTvd, QStringLiteral("1000"));
        type(d, FactsBox::TieOnNorth, QStringLiteral("0"));
        type(d, FactsBox::TieOnEast, QStringLiteral("0"));
        QCOMPARE(boxTexts(d), QStringLiteral("1000|200|0|1000|0|0|||"));
        QTest::keyClick(d->box(FactsBox::TieOnEast), Qt::Key_Return); // Enter is 确定
        QVERIFY(d->isVisible());
        QCOMPARE(boxTexts(d), QStringLiteral("1000|200|0|1000|0|0|||"));
        QCOMPARE(d->focusWidget(), d->box(FactsBox::TieOnIncl));
        press(d->MyButton2);
    });
    answers.expect(readAndAnswerMessage(&incomplete));
    answers.expect(readAndAnswerMessage(&inclination));
    child<QAction>("wellFacts")->trigger();
    QCOMPARE(answers.seen(), 3);
    QCOMPARE(incomplete.text, QStringLiteral("连接点须填齐井深、井斜、方位、垂深、北坐标和东坐标"));
    QCOMPARE(inclination.text, QStringLiteral("连接点井斜必须在0到180之间"));
    QVERIFY(!norvessa::anyFactSet(m_window->wellFacts()));
}

void WellFactsDialogTest::clearEmptiesEveryBox()
{
    QVERIFY(openFactsFile());
    QVERIFY(inDialog([](WellFactsDialog* d) {
        press(d->MyButton3);
        QCOMPARE(boxTexts(d), QStringLiteral("||||||||"));
        QVERIFY(d->surveyTrue->isChecked() && d->toTrue->isChecked() && d->metres->isChecked());
        QVERIFY(!d->box(FactsBox::Declination)->isEnabled());
        QVERIFY(d->isVisible()); // 清除 only empties the boxes
        press(d->MyButton1);
    }));
    QVERIFY(!norvessa::anyFactSet(m_window->wellFacts()));
    // The file's facts are gone: a change to save.
    QVERIFY(m_window->hasUnsavedChanges());
    QVERIFY(m_window->isWindowModified()); // the title's mark
}

void WellFactsDialogTest::correctionBoxesFollowTheReferences_data()
{
    QTest::addColumn<QString>("survey"); // the radio buttons' object names
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("declination");
    QTest::addColumn<bool>("convergence");
    QTest::newRow("magnetic to true") << "surveyMagnetic"
                                      << "toTrue" << true << false;
    QTest::newRow("magnetic to grid") << "surveyMagnetic"
                                      << "toGrid" << true << true;
    QTest::newRow("true to true") << "surveyTrue"
                                  << "toTrue" << false << false;
    QTest::newRow("true to grid") << "surveyTrue"
                                  << "toGrid" << false << true;
    QTest::newRow("grid to true") << "surveyGrid"
                                  << "toTrue" << false << true;
    QTest::newRow("grid to grid") << "surveyGrid"
                                  << "toGrid" << false << false;
}

void WellFactsDialogTest::correctionBoxesFollowTheReferences()
{
    QFETCH(QString, survey);
    QFETCH(QString, output);
    QFETCH(bool, declination);
    QFETCH(bool, convergence);
    QVERIFY(inDialog([&](WellFactsDialog* d) {
        QTest::mouseClick(d->findChild<QRadioButton*>(survey), Qt::LeftButton);
        QTest::mouseClick(d->findChild<QRadioButton*>(output), Qt::LeftButton);
        QCOMPARE(d->box(FactsBox::Declination)->isEnabled(), declination);
        QCOMPARE(d->box(FactsBox::Convergence)->isEnabled(), convergence);
        // A box that does not apply is not read: what it holds is no fault.
        d->box(FactsBox::Declination)->setText(QStringLiteral("abc"));
        d->box(FactsBox::Convergence)->setText(QStringLiteral("1.5"));
        if (!declination)
            press(d->MyButton1);
        else
            press(d->MyButton2);
    }));
    if (!declination)
        QCOMPARE(m_window->wellFacts().north.convergence, convergence ? 1.5 : 0.0);
}

void WellFactsDialogTest::factsChangeAloneIsUnsaved()
{
    fill(QStringLiteral("W"), QStringLiteral("d"), QStringLiteral("o"), QStringLiteral("1100,0,0"));
    QCOMPARE(saveAs(m_dir.filePath(QStringLiteral("w.txt"))), 1);
    QVERIFY(!m_window->hasUnsavedChanges());

    const auto setElevation = [this](const QString& text) {
        return inDialog([text](WellFactsDialog* d) {
            type(d, FactsBox::Elevation, text);
            press(d->MyButton1);
        });
    };
    QVERIFY(setElevation(QStringLiteral("25")));
    QVERIFY(m_window->hasUnsavedChanges());
    // 新 建 asks first; 取消 keeps the well and its facts.
    {
        ModalAnswers answers;
        QString question;
        answers.expect<QMessageBox>([&question](QMessageBox* box) {
            question = box->text();
            box->button(QMessageBox::Cancel)->click();
        });
        QCOMPARE(clickAnswering("Command4", answers), 1);
        QCOMPARE(question, QStringLiteral("是否保存对井号 W 的修改？"));
    }
    QVERIFY(m_window->wellFacts().elevation.has_value());
    // Emptied again, the facts are as saved: nothing to ask.
    QVERIFY(setElevation(QString()));
    QVERIFY(!m_window->hasUnsavedChanges());
}

QTEST_MAIN(WellFactsDialogTest)
#include "tst_well_facts_dialog.moc"
