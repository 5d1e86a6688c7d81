// The survey box Text1 taking spreadsheet rows and full-width signs by
// pasting, dropping, typing and input-method commits, and its caret
// indicators on line separators, big pastes and well files.

#include "../support/modal_answers.h"
#include "main_window_test.h"
#include "mainwin/main_window.h"
#include "mainwin/survey_text_edit.h"
#include "widgets/fonts.h"
#include "widgets/my_button.h"

#include <QClipboard>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <memory>

using namespace norvessa;
using norvessa::test::MessageSeen;
using norvessa::test::ModalAnswers;

namespace {

// The example survey; it computes the key figures 123.99 (Text5), 1300.00
// (Text7), 1.51 (Text6) and 400.00 (Text8).
const QString ExampleLines =
    QStringLiteral("300,1.5,345.56\n400,4.5,245.56\n800,10.67,123\n1300,16.5,89");

// The example as a spreadsheet copies its cells: tabs, CR LF after every row.
const QString ExampleCells = QStringLiteral("300\t1.5\t345.56\r\n400\t4.5\t245.56\r\n"
                                            "800\t10.67\t123\r\n1300\t16.5\t89\r\n");

// The example as a Chinese input method types it in full-width mode.
const QString ExampleFullWidth = QStringLiteral("３００，１．５，３４５．５６\n"
                                                "４００，４．５，２４５．５６\n"
                                                "８００，１０．６７，１２３\n"
                                                "１３００，１６．５，８９");

} // namespace

class SurveyBoxTest final : public norvessa::test::MainWindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pasteWithCtrlV_data();
    void pasteWithCtrlV();
    void pasteIntoExistingText();
    void dropText();
    void typedFullWidth_data();
    void typedFullWidth();
    void inputMethodCommits();
    void caretOnLineSeparators_data();
    void caretOnLineSeparators();
    void caretAfterBigPaste();
    void wellFileFillsTheBox();
    void typedFormatCharacters();
    void overlongPaste_data();
    void overlongPaste();
    void computedBytes_data();
    void computedBytes();

private:
    QPlainTextEdit* box() const { return child<QPlainTextEdit>("Text1"); }
    QString caretLine() const { return child<QLabel>("Label2")->text(); }
    QString caretColumn() const { return child<QLabel>("Label3")->text(); }
    void paste(const QString& text)
    {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box(), Qt::Key_V, Qt::ControlModifier);
    }
    // Key events carrying each character as its text, as a keyboard layout
    // or an input method in direct mode sends them (QTest::keyClicks can only
    // send Latin-1 characters); "\n" is Enter.
    void typeText(const QString& text)
    {
        for (const QChar c : text) {
            if (c == QLatin1Char('\n'))
                QTest::keyClick(box(), Qt::Key_Return);
            else
                QTest::sendKeyEvent(QTest::Click, box(), Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
    }
    // 计 算 with the example's key figures and no message.
    void verifyExampleComputes();
};

void SurveyBoxTest::initTestCase()
{
    prepareTestCase();
}

void SurveyBoxTest::init()
{
    openWindow();
    box()->setFocus();
}

void SurveyBoxTest::cleanup()
{
    m_window.reset();
}

void SurveyBoxTest::verifyExampleComputes()
{
    ModalAnswers answers;
    QTest::mouseClick(child<MyButton>("Command2"), Qt::LeftButton);
    QCOMPARE(answers.seen(), 0);
    QVERIFY(!m_window->isInputError());
    QCOMPARE(m_window->wellData().stationCount, 4);
    QCOMPARE(child<QLineEdit>("Text5")->text(), QStringLiteral("123.99"));
    QCOMPARE(child<QLineEdit>("Text7")->text(), QStringLiteral("1300.00"));
    QCOMPARE(child<QLineEdit>("Text6")->text(), QStringLiteral("1.51"));
    QCOMPARE(child<QLineEdit>("Text8")->text(), QStringLiteral("400.00"));
}

void SurveyBoxTest::pasteWithCtrlV_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");   // the box's text afterwards
    QTest::addColumn<QString>("message"); // empty: computes the example

    QTest::newRow("spreadsheet rows") << ExampleCells << ExampleLines << QString();
    QTest::newRow("rows with LF, empty columns, blanks")
        << QStringLiteral("\t300\t\t1.5 \t 345.56\t\t\n400\t4.5\t245.56\n"
                          "800\t10.67\t123\n1300\t16.5\t89")
        << ExampleLines << QString();
    QTest::newRow("full-width cells")
        << QStringLiteral("３００\t１．５\t３４５．５６\r\n４００\t４．５\t２４５．５６\r\n"
                          "８００\t１０．６７\t１２３\r\n１３００\t１６．５\t８９\r\n")
        << ExampleLines << QString();
    QTest::newRow("full-width lines") << ExampleFullWidth << ExampleLines << QString();
    // The header row a spreadsheet copies with the stations is left out, and
    // so are a title and an empty line above it.
    QTest::newRow("header row") << (QStringLiteral("井深\t井斜\t方位\r\n") + ExampleCells)
                                << ExampleLines << QString();
    QTest::newRow("title and header row")
        << (QStringLiteral("南堡油田 测斜数据\r\n\r\n井深(m)\t井斜(°)\t方位(°)\r\n") + ExampleCells)
        << ExampleLines << QString();
    // A header that holds a digit is no header: it stays, and is named.
    QTest::newRow("header row with a digit")
        << (QStringLiteral("井深1\t井斜\t方位\r\n") + ExampleCells)
        << (QStringLiteral("井深1\t井斜\t方位\n") + ExampleLines)
        << QStringLiteral("输入错误：第1行有错\n含有无法识别的字符");
    // A cell with a comma is not split further: the row stays and is reported.
    QTest::newRow("decimal comma") << QStringLiteral("300\t1.5\t345.56\r\n400\t4,5\t245.56\r\n")
                                   << QStringLiteral("300,1.5,345.56\n400\t4,5\t245.56")
                                   << QStringLiteral("输入错误：第2行有错\n需要三个数，用逗号隔开");
    // Invisible characters are dropped: U+200B inside 245.56, U+200F before
    // the first depth, U+202E and U+202C around a line.
    QTest::newRow("format characters")
        << QStringLiteral("\u200F300,1.5,345.56\n400,4.5,245\u200B.56\n"
                          "\u202E800,10.67,123\u202C\n1300,16.5,89")
        << ExampleLines << QString();
    // A character of another script after a number makes its line bad
    // instead of ending the number unseen.
    QTest::newRow("Chinese after a number")
        << QStringLiteral("300,1.5,345.56\n400米,4.5,245.56")
        << QStringLiteral("300,1.5,345.56\n400米,4.5,245.56")
        << QStringLiteral("输入错误：第2行有错\n含有无法识别的字符");
}

void SurveyBoxTest::pasteWithCtrlV()
{
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(QString, message);

    paste(pasted);
    QCOMPARE(box()->toPlainText(), shown);
    if (message.isEmpty()) {
        verifyExampleComputes();
        return;
    }
    ModalAnswers answers;
    MessageSeen seen;
    answers.expect(norvessa::test::readAndAnswerMessage(&seen));
    QTest::mouseClick(child<MyButton>("Command2"), Qt::LeftButton);
    QCOMPARE(answers.seen(), 1);
    QCOMPARE(seen.text, message);
    QVERIFY(m_window->isInputError());
}

void SurveyBoxTest::pasteIntoExistingText()
{
    // A single value without tabs goes in unchanged, where the caret is; so
    // do rows pasted after typed lines.
    QTest::keyClicks(box(), "300,1.5,");
    paste(QStringLiteral("345.56"));
    QCOMPARE(box()->toPlainText(), QStringLiteral("300,1.5,345.56"));
    QTest::keyClick(box(), Qt::Key_Return);
    paste(QStringLiteral("400\t4.5\t245.56\r\n800\t10.67\t123\r\n1300\t16.5\t89\r\n"));
    QCOMPARE(box()->toPlainText(), ExampleLines);
    QCOMPARE(caretLine(), QStringLiteral("  行：4"));
    QCOMPARE(caretColumn(), QStringLiteral("  列：13"));
    verifyExampleComputes();

    // Undo takes the converted paste back as one step.
    box()->undo();
    QCOMPARE(box()->toPlainText(), QStringLiteral("300,1.5,345.56\n"));
}

void SurveyBoxTest::dropText()
{
    QWidget* viewport = box()->viewport();
    const QPoint at = viewport->rect().center();
    const auto drop = [&](QMimeData& data) {
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        const bool accepted = enter.isAccepted();
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &dropped);
        return accepted;
    };

    // Rich text without a plain-text form is refused.
    QMimeData html;
    html.setHtml(QStringLiteral("<b>300</b>"));
    QVERIFY(!drop(html));
    QCOMPARE(box()->toPlainText(), QString());

    QMimeData cells;
    cells.setText(ExampleCells);
    QVERIFY(drop(cells));
    QCOMPARE(box()->toPlainText(), ExampleLines);
    verifyExampleComputes();
}

void SurveyBoxTest::typedFullWidth_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("digits") << QStringLiteral("０１２３４５６７８９")
                            << QStringLiteral("0123456789");
    QTest::newRow("comma and full stop") << QStringLiteral("１，２．３") << QStringLiteral("1,2.3");
    // The filter stays as it was: other non-ASCII signs pass unchanged,
    // ASCII letters and blanks are held back.
    QTest::newRow("other full-width signs")
        << QStringLiteral("１；２。－") << QStringLiteral("1；2。－");
    QTest::newRow("ASCII letters and blanks") << QStringLiteral("３a ０") << QStringLiteral("30");
}

void SurveyBoxTest::typedFullWidth()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    typeText(typed);
    QCOMPARE(box()->toPlainText(), shown);
    QCOMPARE(caretColumn(), QStringLiteral("  列：%1").arg(shown.size() + 1));
}

void SurveyBoxTest::inputMethodCommits()
{
    // Every line committed in one piece by the input method, Enter between.
    const QStringList lines = ExampleFullWidth.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(box(), Qt::Key_Return);
        QInputMethodEvent commit;
        commit.setCommitString(lines.at(i));
        QApplication::sendEvent(box(), &commit);
    }
    QCOMPARE(box()->toPlainText(), ExampleLines);

    // A commit that replaces what stands before the caret, with a preedit
    // shown beside it.
    box()->clear();
    QTest::keyClicks(box(), "300,1");
    QInputMethodEvent replace(QStringLiteral("井"), {});
    replace.setCommitString(QStringLiteral("．５，"), -1, 1);
    QApplication::sendEvent(box(), &replace);
    QCOMPARE(box()->toPlainText(), QStringLiteral("300,.5,"));
    QInputMethodEvent done;
    done.setCommitString(QStringLiteral("井深"));
    QApplication::sendEvent(box(), &done);
    QCOMPARE(box()->toPlainText(), QStringLiteral("300,.5,井深"));

    box()->clear();
    typeText(ExampleFullWidth);
    QCOMPARE(box()->toPlainText(), ExampleLines);
    verifyExampleComputes();
}

void SurveyBoxTest::caretOnLineSeparators_data()
{
    // A line separator (Shift+Enter, or pasted) is a line break of the survey
    // text like Enter's, inside one block of the box.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret"); // position in the box
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");

    const QChar ls = QChar::LineSeparator;
    const QString mixed = QStringLiteral("1,2,3") + ls + QStringLiteral("4,5,6\n7,8") + ls +
                          QStringLiteral("9,10,11");
    QTest::newRow("before the separator") << mixed << 5 << 1 << 6;
    QTest::newRow("after the separator") << mixed << 6 << 2 << 1;
    QTest::newRow("second block") << mixed << 14 << 3 << 3;
    QTest::newRow("after the second separator") << mixed << 17 << 4 << 2;
    QTest::newRow("end") << mixed << int(mixed.size()) << 4 << 8;
    QTest::newRow("separators only") << QString(3, ls) << 3 << 4 << 1;
}

void SurveyBoxTest::caretOnLineSeparators()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, line);
    QFETCH(int, column);

    box()->setPlainText(text);
    QTextCursor cursor = box()->textCursor();
    cursor.setPosition(caret);
    box()->setTextCursor(cursor);
    QTest::keyClick(box(), Qt::Key_Shift);
    QCOMPARE(caretLine(), QStringLiteral("  行：%1").arg(line));
    QCOMPARE(caretColumn(), QStringLiteral("  列：%1").arg(column));
}

void SurveyBoxTest::caretAfterBigPaste()
{
    // Shift+Enter puts a separator into the first line; a paste of 20000
    // lines below it; the caret then walks the text.
    QTest::keyClicks(box(), "1,1,1");
    QTest::keyClick(box(), Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(caretLine(), QStringLiteral("  行：2"));
    QTest::keyClicks(box(), "2,2,2");
    QTest::keyClick(box(), Qt::Key_Return);
    QString lines;
    for (int i = 3; i <= 20002; ++i)
        lines += QStringLiteral("%1\t1\t2\r\n").arg(i);
    paste(lines);
    // Lines 1 to 20002; the caret at the end of "20002,1,2".
    QCOMPARE(caretLine(), QStringLiteral("  行：20002"));
    QCOMPARE(caretColumn(), QStringLiteral("  列：10"));
    QTest::keyClick(box(), Qt::Key_Up);
    QCOMPARE(caretLine(), QStringLiteral("  行：20001"));
    QTest::keyClick(box(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(box(), Qt::Key_Down);
    QCOMPARE(caretLine(), QStringLiteral("  行：2"));
    QTest::keyClick(box(), Qt::Key_Down);
    QCOMPARE(caretLine(), QStringLiteral("  行：3"));
    QCOMPARE(caretColumn(), QStringLiteral("  列：1"));

    // With the separator gone, the count follows at once.
    QTest::keyClick(box(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(box(), Qt::Key_End);
    QTest::keyClick(box(), Qt::Key_Delete);
    QCOMPARE(box()->document()->firstBlock().text(), QStringLiteral("1,1,12,2,2"));
    QTest::keyClick(box(), Qt::Key_Down);
    QCOMPARE(caretLine(), QStringLiteral("  行：2"));
    QTest::keyClick(box(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(caretLine(), QStringLiteral("  行：20001"));

    // A separator pasted into the middle, then everything pasted over.
    QTest::keyClick(box(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(box(), Qt::Key_Down);
    paste(QString(QChar::LineSeparator));
    QTest::keyClick(box(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(caretLine(), QStringLiteral("  行：20002"));
    box()->selectAll();
    paste(QStringLiteral("1\t2\t3\r\n4\t5\t6\r\n"));
    QCOMPARE(box()->toPlainText(), QStringLiteral("1,2,3\n4,5,6"));
    QCOMPARE(caretLine(), QStringLiteral("  行：2"));
    QCOMPARE(caretColumn(), QStringLiteral("  列：6"));
}

void SurveyBoxTest::wellFileFillsTheBox()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("WELL.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\"X-1\",\"2024-05-06\",\"Wang\"\r\n300,1.5,345.56\r\n400,4.5,245.56\r\n"
               "800,10.67,123\r\n1300,16.5,89\r\n");
    file.close();

    box()->setPlainText(QStringLiteral("1,2,3"));
    QTextCursor end = box()->textCursor();
    end.movePosition(QTextCursor::End);
    box()->setTextCursor(end);
    m_window->ReadWellFile(path);
    // Every record's CR LF between stations is one line break of the box;
    // the box ends on the last station, and the caret starts at the top.
    QCOMPARE(box()->toPlainText(), ExampleLines);
    QCOMPARE(box()->document()->blockCount(), 4);
    QCOMPARE(caretLine(), QStringLiteral("  行：1"));
    QCOMPARE(caretColumn(), QStringLiteral("  列：1"));
    QTest::keyClick(box(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(caretLine(), QStringLiteral("  行：4"));
    verifyExampleComputes();
}

void SurveyBoxTest::typedFormatCharacters()
{
    // Typed (a keyboard layout or an input method in direct mode) and
    // committed by an input method: a format character alone types nothing.
    typeText(QStringLiteral("\u200F300,1.5,345\u200B.56\n"));
    QCOMPARE(box()->toPlainText(), QStringLiteral("300,1.5,345.56\n"));
    QCOMPARE(caretColumn(), QStringLiteral("  列：1"));
    const QStringList commits{QStringLiteral("４００，\u200D４．５，２４５．５６"),
                              QStringLiteral("\uFEFF800,10.67,123\u202C"),
                              QStringLiteral("1300,16.5,\u00AD89")};
    for (const QString& line : commits) {
        QInputMethodEvent commit;
        commit.setCommitString(line);
        QApplication::sendEvent(box(), &commit);
        if (&line != &commits.last())
            QTest::keyClick(box(), Qt::Key_Return);
    }
    QCOMPARE(box()->toPlainText(), ExampleLines);
    verifyExampleComputes();
}

void SurveyBoxTest::overlongPaste_data()
{
    QTest::addColumn<QString>("before"); // the box's text, the caret at its end
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("tooLong"); // the pasted line named, 0 when pasted

    // "300,1.5,0." and zeros: the azimuth 0 written in 1000 characters.
    const QString line1000 = QStringLiteral("300,1.5,0.") + QString(990, QLatin1Char('0'));
    QTest::newRow("1000 characters") << QString() << line1000 << 0;
    QTest::newRow("1001 characters") << QString() << line1000 + QLatin1Char('0') << 1;
    QTest::newRow("second line") << QString() << "1,1,1\r\n" + line1000 + "0\r\n" << 2;
    QTest::newRow("after a line separator")
        << QString() << "1,1,1\u2028" + line1000 + QLatin1Char('0') << 2;
    QTest::newRow("5 M tabs") << QString() << QString(5'000'000, QLatin1Char('\t')) << 1;
    // What the box would hold counts: format characters go, spreadsheet
    // cells shrink to commas.
    QTest::newRow("long only by format characters")
        << QString() << line1000 + QString(50, QChar(0x200B)) << 0;
    QTest::newRow("spreadsheet row with many empty cells")
        << QString() << "300" + QString(2000, QLatin1Char('\t')) + "1.5\t0" << 0;
    // The first pasted line continues the line at the caret.
    QTest::newRow("joins the line at the caret")
        << QStringLiteral("9,9,9\n300,1.5,0.") << QString(991, QLatin1Char('0')) << 1;
    QTest::newRow("ends where the caret line ends")
        << QStringLiteral("9,9,9\n300,1.5,0.") << QString(990, QLatin1Char('0')) << 0;
}

void SurveyBoxTest::overlongPaste()
{
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(int, tooLong);
    box()->setPlainText(before);
    box()->moveCursor(QTextCursor::End);
    ModalAnswers answers;
    MessageSeen seen;
    if (tooLong)
        answers.expect(norvessa::test::readAndAnswerMessage(&seen));
    paste(pasted);
    QCOMPARE(answers.seen(), tooLong ? 1 : 0);
    if (tooLong == 0) {
        QVERIFY(box()->toPlainText().size() > before.size());
        return;
    }
    QCOMPARE(seen.text, QStringLiteral("粘贴的第%1行太长").arg(tooLong));
    QCOMPARE(seen.buttonCount, 1);
    QVERIFY(seen.hasOk);
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(box()->toPlainText(), before); // nothing pasted
}

// The bytes the computation reads from the box's text: UTF-8, each break
// CR LF, whatever else the text holds.
void SurveyBoxTest::computedBytes_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("no break") << QStringLiteral("100,1,2") << QByteArray("100,1,2");
    QTest::newRow("breaks") << QStringLiteral("100,1,2\n200,3,4\n")
                            << QByteArray("100,1,2\r\n200,3,4\r\n");
    QTest::newRow("empty lines") << QStringLiteral("\n\n1\n") << QByteArray("\r\n\r\n1\r\n");
    QTest::newRow("a CR stays as it is") << QStringLiteral("1\r2\n") << QByteArray("1\r2\r\n");
    // 井 U+4E95 is E4 BA 95; 𝟙 U+1D7D9 (a surrogate pair) F0 9D 9F 99.
    QTest::newRow("wide characters")
        << QStringLiteral("井\n\U0001D7D9\n") << QByteArray("\xE4\xBA\x95\r\n\xF0\x9D\x9F\x99\r\n");
    // A lone surrogate before a break is encoded as Qt encodes it before a CR.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + QStringLiteral("\n")
                                    << (QString(QChar(0xD800)) + QStringLiteral("\r\n")).toUtf8();
}

void SurveyBoxTest::computedBytes()
{
    QFETCH(QString, plain);
    QFETCH(QByteArray, bytes);
    QCOMPARE(QByteArray::fromStdString(toCrLfUtf8(plain)), bytes);
}

QTEST_MAIN(SurveyBoxTest)
#include "tst_survey_box.moc"
