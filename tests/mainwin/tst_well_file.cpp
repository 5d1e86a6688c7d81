// Saving and reading well files through the main window's commands and the
// real file dialogs: the ".txt" rule, the record format and its rounding,
// GB18030 on disk, atomic saves that fail cleanly, all-or-nothing reads.

#include "../support/modal_answers.h"
#include "main_window_test.h"
#include "mainwin/main_window.h"
#include "mainwin/well_file.h"
#include "widgets/fonts.h"
#include "widgets/my_button.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace norvessa;
using norvessa::test::chooseFile;
using norvessa::test::MessageSeen;
using norvessa::test::ModalAnswers;
using norvessa::test::readBytes;
using norvessa::test::writeBytes;

namespace {

// What every well-file dialog must offer; `startFolder`, when given,
// receives the folder it starts in.
norvessa::test::FileDialogCheck wellFileDialog(const QString& title, QString* startFolder = nullptr)
{
    return [=](QFileDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), title);
        QCOMPARE(dialog->nameFilters(), (QStringList{QStringLiteral("文本文件 (*.TXT)"),
                                                     QStringLiteral("所有文件 (*.*)")}));
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("文本文件 (*.TXT)"));
        if (startFolder)
            *startFolder = dialog->directory().absolutePath();
    };
}

// chooseFile compares the title, so an answer queued for the save dialog fails if the open dialog
// appears instead, and the other way round.
const QString SaveTitle = QStringLiteral("保存文件的路径及文件名...");
const QString OpenTitle = QStringLiteral("打开文件");

} // namespace

class WellFileTest final : public norvessa::test::MainWindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void txtSuffixRule_data();
    void txtSuffixRule();
    void dialogsStartInDocuments();
    void savedRecordsRoundTrip();
    void blanksOnlySurveyGivesHeaderOnlyFile();
    void headerWithCommaAndBlanks();
    void chineseHeaderIsGb18030();
    void readingChecksTheWholeFile();
    void handEditedFiles_data();
    void handEditedFiles();
    void bareSurveyFile_data();
    void bareSurveyFile();
    void saveChecksBeforeWriting();
    void failingSaveKeepsTheProgramGoing_data();
    void failingSaveKeepsTheProgramGoing();
    void cancelledDialogs();

private:
    // 保 存 and 打 开 choosing `path`, their dialogs checked: the number of
    // modal windows seen (saveAs(), open()).
    int save(const QString& path, MessageSeen* message = nullptr)
    {
        return saveAs(path, message, wellFileDialog(SaveTitle));
    }
    int open(const QString& path, MessageSeen* message = nullptr)
    {
        return MainWindowTestBase::open(path, message, wellFileDialog(OpenTitle));
    }

    // Owned through a pointer so that init() can make a new folder for each run and cleanup() can
    // delete it with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void WellFileTest::initTestCase()
{
    prepareTestCase();
}

void WellFileTest::init()
{
    // Qt Test calls init() before every data row too, so each row starts with an empty folder. The
    // tests that compare the whole file list of m_dir depend on this.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    openWindow();
}

void WellFileTest::cleanup()
{
    // The window goes first, while the folder with the files it worked on still exists.
    m_window.reset();
    m_dir.reset();
}

void WellFileTest::txtSuffixRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    // The comparison is case-sensitive: ".TXT" does not count as the suffix, so another ".txt" is
    // added.
    QTest::newRow("upper-case TXT gets .txt") << "WELL.TXT"
                                              << "WELL.TXT.txt";
    QTest::newRow(".txt stays") << "a.txt"
                                << "a.txt";
    QTest::newRow("no suffix") << "a"
                               << "a.txt";
    // A foreign suffix is kept and added to, not replaced.
    QTest::newRow("other suffix") << "b.dat"
                                  << "b.dat.txt";
}

void WellFileTest::txtSuffixRule()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    fill(QStringLiteral("W"), QStringLiteral("d"), QStringLiteral("o"),
         QStringLiteral("300,1.5,345.56"));
    // A count of 1 means the dialog alone appeared. The file list is then compared as a whole,
    // which also shows that nothing was written under the name as typed.
    QCOMPARE(save(m_dir->filePath(typed)), 1);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{written});
    // The mixed-case form is checked on the function itself, without a dialog.
    QCOMPARE(withTxtSuffix(QStringLiteral("x.Txt")), QStringLiteral("x.Txt.txt"));
}

void WellFileTest::dialogsStartInDocuments()
{
    // Without a documents folder the dialogs start at home, with one there.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir(documents).removeRecursively();
    fill(QStringLiteral("W"), QString(), QString(), QStringLiteral("300,1,1"));
    for (bool withDocuments : {false, true}) {
        if (withDocuments)
            QVERIFY(QDir().mkpath(documents));
        const QString expected = QDir(withDocuments ? documents : QDir::homePath()).absolutePath();
        QString saveFolder;
        QString openFolder;
        {
            ModalAnswers answers;
            answers.expect(chooseFile(QString(), wellFileDialog(SaveTitle, &saveFolder)));
            QTest::mouseClick(child<MyButton>("Command1"), Qt::LeftButton);
            const int asked = answerDiscardQuestion(answers);
            answers.expect(chooseFile(QString(), wellFileDialog(OpenTitle, &openFolder)));
            QTest::mouseClick(child<MyButton>("Command6"), Qt::LeftButton);
            QCOMPARE(answers.seen(), 2 + asked);
        }
        QCOMPARE(saveFolder, expected);
        QCOMPARE(openFolder, expected);
    }
    QDir(documents).removeRecursively();
}

void WellFileTest::savedRecordsRoundTrip()
{
    // Values are written plainly, with no more decimals than they need to
    // read back as the same numbers.
    fill(QStringLiteral("X1"), QStringLiteral("2024/5/6"), QStringLiteral("op"),
         QStringLiteral("300.004,1.499,345.556\n400,4.50,245.56"));
    const QString path = m_dir->filePath(QStringLiteral("round.txt"));
    QCOMPARE(save(path), 1);
    QCOMPARE(readBytes(path), QByteArray("\"X1\",\"2024/5/6\",\"op\"\r\n300.004,1.499,345.556\r\n"
                                         "400,4.5,245.56\r\n"));

    fill(QString(), QString(), QString(), QStringLiteral("junk"));
    QCOMPARE(open(path), 1);
    QCOMPARE(box("Text2")->text(), QStringLiteral("X1"));
    QCOMPARE(box("Text3")->text(), QStringLiteral("2024/5/6"));
    QCOMPARE(box("Text4")->text(), QStringLiteral("op"));
    QCOMPARE(survey()->toPlainText(), QStringLiteral("300.004,1.499,345.556\n400,4.5,245.56"));
    QCOMPARE(m_window->currentFilePath(), path);
}

void WellFileTest::blanksOnlySurveyGivesHeaderOnlyFile()
{
    // Blanks are not the same as an empty box: saveChecksBeforeWriting shows that an empty survey
    // opens no dialog, while this one is saved with no stations.
    fill(QStringLiteral("W2"), QStringLiteral("d"), QStringLiteral("o"), QStringLiteral("   "));
    const QString path = m_dir->filePath(QStringLiteral("header.txt"));
    QCOMPARE(save(path), 1);
    QCOMPARE(readBytes(path), QByteArray("\"W2\",\"d\",\"o\"\r\n"));

    // The old survey has to disappear on opening; a reader that left the box alone when the file
    // has no stations would fail here.
    fill(QStringLiteral("old"), QStringLiteral("old"), QStringLiteral("old"),
         QStringLiteral("1,2,3"));
    QCOMPARE(open(path), 1);
    QCOMPARE(box("Text2")->text(), QStringLiteral("W2"));
    QCOMPARE(survey()->toPlainText(), QString());
}

void WellFileTest::headerWithCommaAndBlanks()
{
    // A well number of blanks passes the check for a missing one and is kept untrimmed. The quotes
    // hold "5,6" together; split at its comma, the header would give four fields and push the
    // operator's text out of place.
    fill(QStringLiteral("   "), QStringLiteral("5,6"), QStringLiteral("A, B"),
         QStringLiteral("300,1,2"));
    const QString path = m_dir->filePath(QStringLiteral("comma.txt"));
    QCOMPARE(save(path), 1);
    QCOMPARE(readBytes(path), QByteArray("\"   \",\"5,6\",\"A, B\"\r\n300,1,2\r\n"));
    fill(QString(), QString(), QString(), QString());
    QCOMPARE(open(path), 1);
    QCOMPARE(box("Text2")->text(), QStringLiteral("   "));
    QCOMPARE(box("Text3")->text(), QStringLiteral("5,6"));
    QCOMPARE(box("Text4")->text(), QStringLiteral("A, B"));
}

void WellFileTest::chineseHeaderIsGb18030()
{
    fill(QStringLiteral("井1"), QStringLiteral("d"), QStringLiteral("张三"),
         QStringLiteral("300,1,2"));
    const QString path = m_dir->filePath(QStringLiteral("gb.txt"));
    QCOMPARE(save(path), 1);
    // The literal is split after \xAE because a hex escape takes in every hex digit that follows,
    // and the "1" would become part of it. 井 takes two bytes here and 张三 four.
    QCOMPARE(readBytes(path), QByteArray("\"\xBE\xAE"
                                         "1\",\"d\",\"\xD5\xC5\xC8\xFD\"\r\n300,1,2\r\n"));

    // A file written elsewhere in GB18030 reads back into the boxes.
    QVERIFY(writeBytes(m_dir->filePath(QStringLiteral("in.txt")),
                       QByteArray("\"\xD5\xC5\xC8\xFD\",\"\xBE\xAE\",\"x\"\r\n1,2,3\r\n")));
    // 井 stands in the second field of this file, so it has to arrive in Text3 and not in Text2.
    QCOMPARE(open(m_dir->filePath(QStringLiteral("in.txt"))), 1);
    QCOMPARE(box("Text2")->text(), QStringLiteral("张三"));
    QCOMPARE(box("Text3")->text(), QStringLiteral("井"));
}

void WellFileTest::readingChecksTheWholeFile()
{
    QString error;
    // A file far too large to be a well file is refused before it is read.
    const QString large = m_dir->filePath(QStringLiteral("large.txt"));
    {
        // The inner block closes the file before it is read. One byte over MaxWellFileBytes is the
        // smallest size that must be refused.
        QFile file(large);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(MaxWellFileBytes + 1)); // sparse: no real data written
    }
    QVERIFY(!readWellFile(large, &error));
    QVERIFY(!error.isEmpty());

    // A missing file names its reason.
    error.clear();
    // The error was cleared just before, so a text found afterwards comes from this call and not
    // from the large file.
    QVERIFY(!readWellFile(m_dir->filePath(QStringLiteral("none.txt")), &error));
    QVERIFY(!error.isEmpty());

    // Bytes that cannot be GB18030 but are UTF-8 (a file edited on a UTF-8
    // desktop) are read as UTF-8; GB18030 stays the rule for everything else.
    const QString utf8 = m_dir->filePath(QStringLiteral("utf8.txt"));
    // The characters after 井 matter. As GB18030, E4 BA is a pair, and 95 followed by "1" starts a
    // four-byte code whose third byte must lie in 81 to FE. The quote found there is 22, so the
    // decoding fails and the UTF-8 reading is used.
    QVERIFY(writeBytes(utf8, QByteArray("\"\xE4\xBA\x95"
                                        "1\",\"d\",\"o\"\r\n1,2,3\r\n")));
    const std::optional<WellFileContent> content = readWellFile(utf8, &error);
    // Stops the test on an empty optional before it is dereferenced below.
    QVERIFY(content);
    QCOMPARE(QString::fromStdString(content->header.wellNo), QStringLiteral("井1"));
    // The reader returns the survey with the file's own CR LF; the boxes in the other tests show
    // plain line feeds.
    QCOMPARE(content->surveyText, std::string("1,2,3\r\n"));
}

void WellFileTest::handEditedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<QString>("wellNo");
    QTest::addColumn<QString>("surveyText");

    QTest::newRow("header only") << QByteArray("\"H\",\"D\",\"O\"\r\n") << true << "H"
                                 << "";
    // A first line of three numbers is a station: the file is a bare survey.
    QTest::newRow("numbers in the first line are a station")
        << QByteArray("1,2,3\r\n4,5,6\r\n") << true << ""
        << "1,2,3\n4,5,6";
    // Unquoted texts, or numbers the survey box would read only in part, are a header.
    QTest::newRow("unquoted header") << QByteArray("W1,2024-5-1,Zhang\r\n1,2,3\r\n") << true << "W1"
                                     << "1,2,3";
    QTest::newRow("first line not all numbers")
        << QByteArray("12,5,6x\r\n1,2,3\r\n") << true << "12"
        << "1,2,3";
    QTest::newRow("first line of four numbers") << QByteArray("1,2,3,4\r\n5,6\r\n") << true << "1"
                                                << "4,5,6";
    QTest::newRow("fields taken three at a time across lines")
        << QByteArray("\"H\",\"D\",\"O\"\r\n300,1.5\r\n345.56,400\r\n4.5,245.56\r\n") << true << "H"
        << "300,1.5,345.56\n400,4.5,245.56";
    QTest::newRow("trailing empty lines are ignored")
        << QByteArray("\"H\",\"D\",\"O\"\r\n1,2,3\r\n\r\n\r\n") << true << "H"
        << "1,2,3";
    QTest::newRow("ends inside a triple")
        << QByteArray("\"H\",\"D\",\"O\"\r\n300,1.5\r\n400,2,3\r\n") << false << ""
        << "";
    QTest::newRow("header cut short") << QByteArray("\"H\",\"D\"") << false << ""
                                      << "";
}

void WellFileTest::handEditedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, reads);
    QFETCH(QString, wellNo);
    QFETCH(QString, surveyText);

    const QString path = m_dir->filePath(QStringLiteral("hand.txt"));
    QVERIFY(writeBytes(path, bytes));
    fill(QStringLiteral("before"), QStringLiteral("d0"), QStringLiteral("o0"),
         QStringLiteral("9,9,9"));
    MessageSeen message;
    // A readable file shows the dialog alone, a refused one the dialog and then the message. The
    // message answer is queued for refused rows alone, so a message in a readable row is not
    // expected and fails the count.
    QCOMPARE(open(path, reads ? nullptr : &message), reads ? 1 : 2);
    if (reads) {
        QCOMPARE(box("Text2")->text(), wellNo);
        QCOMPARE(survey()->toPlainText(), surveyText);
    } else {
        // Nothing changes, and the message names the file.
        QCOMPARE(message.title, QStringLiteral("Norvessa"));
        QCOMPARE(message.icon, QMessageBox::NoIcon);
        // The path is compared in the platform's own notation, with backslashes on Windows, as the
        // message shows it that way.
        QVERIFY2(message.text.contains(QDir::toNativeSeparators(path)), qPrintable(message.text));
        QCOMPARE(box("Text2")->text(), QStringLiteral("before"));
        QCOMPARE(box("Text3")->text(), QStringLiteral("d0"));
        QCOMPARE(box("Text4")->text(), QStringLiteral("o0"));
        QCOMPARE(survey()->toPlainText(), QStringLiteral("9,9,9"));
        // The file was listed before it was read, and stays listed.
        QCOMPARE(m_window->FindRecentFile(path), 0);
    }
}

void WellFileTest::bareSurveyFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("lines"); // the survey box afterwards
    const QString example =
        QStringLiteral("300,1.5,345.56\n400,4.5,245.56\n800,10.67,123\n1300,16.5,89");
    // The example survey shipped with the program.
    QTest::newRow("CR LF")
        << QByteArray("300,1.5,345.56\r\n400,4.5,245.56\r\n800,10.67,123\r\n1300,16.5,89\r\n")
        << example;
    QTest::newRow("LF, trailing empty lines")
        << QByteArray("300,1.5,345.56\n400,4.5,245.56\n800,10.67,123\n1300,16.5,89\n\n\n")
        << example;
    QTest::newRow("blanks, no last line end, byte-order mark")
        << QByteArray("\xEF\xBB\xBF 300, 1.5 ,345.56\r\n400,4.5,245.56\r\n800,10.67,123\r\n"
                      "1300,16.5,89")
        << QStringLiteral(" 300, 1.5 ,345.56\n400,4.5,245.56\n800,10.67,123\n1300,16.5,89");
}

void WellFileTest::bareSurveyFile()
{
    // A survey saved without a header: every line is a station, the header
    // boxes are emptied, and the file is listed like any other, through 打 开
    // and through the history menu alike.
    QFETCH(QByteArray, bytes);
    QFETCH(QString, lines);
    const QString path = m_dir->filePath(QStringLiteral("survey.txt"));
    QVERIFY(writeBytes(path, bytes));
    const QString other = m_dir->filePath(QStringLiteral("other.txt"));
    QVERIFY(writeBytes(other, "\"X\",\"Y\",\"Z\"\r\n1,2,3\r\n"));

    fill(QStringLiteral("before"), QStringLiteral("d0"), QStringLiteral("o0"),
         QStringLiteral("9,9,9"));
    QCOMPARE(open(path), 1);
    QCOMPARE(boxes(), QStringLiteral("|||") + lines);
    QCOMPARE(m_window->FindRecentFile(path), 0);
    {
        ModalAnswers none;
        QTest::mouseClick(child<MyButton>("Command2"), Qt::LeftButton);
        QCOMPARE(none.seen(), 0);
    }
    QCOMPARE(m_window->wellData().stationCount, 4);
    QCOMPARE(box("Text5")->text(), QStringLiteral("123.99"));
    QCOMPARE(box("Text6")->text(), QStringLiteral("1.51"));

    // Another file in front, then the survey again from the history.
    QCOMPARE(open(other), 1);
    QCOMPARE(boxes(), QStringLiteral("X|Y|Z|1,2,3"));
    QCOMPARE(m_window->FindRecentFile(path), 1);
    auto* entry = m_window->findChild<QAction*>(QStringLiteral("mLastFile1"));
    QVERIFY(entry);
    entry->trigger();
    QCOMPARE(boxes(), QStringLiteral("|||") + lines);
    QCOMPARE(m_window->FindRecentFile(path), 0);
}

void WellFileTest::saveChecksBeforeWriting()
{
    // No well number: the message, and no dialog.
    fill(QString(), QStringLiteral("d"), QStringLiteral("o"), QStringLiteral("300,1,2"));
    {
        // One expected answer and a count of 1 show that the save stopped at the message; a file
        // dialog would have been a second window.
        ModalAnswers answers;
        MessageSeen message;
        answers.expect(norvessa::test::readAndAnswerMessage(&message));
        QTest::mouseClick(child<MyButton>("Command1"), Qt::LeftButton);
        QCOMPARE(answers.seen(), 1);
        QCOMPARE(message.text, QStringLiteral("井号必须填"));
        QCOMPARE(message.title, QStringLiteral("Norvessa"));
        QCOMPARE(message.icon, QMessageBox::NoIcon);
        QCOMPARE(message.buttonCount, 1);
    }
    // A bad line: the computation's message, and no dialog.
    fill(QStringLiteral("W"), QStringLiteral("d"), QStringLiteral("o"),
         QStringLiteral("300,1,2\n200,1,2"));
    {
        ModalAnswers answers;
        MessageSeen message;
        answers.expect(norvessa::test::readAndAnswerMessage(&message));
        QTest::mouseClick(child<MyButton>("Command1"), Qt::LeftButton);
        QCOMPARE(answers.seen(), 1);
        QCOMPARE(message.text, QStringLiteral("输入错误：第2行有错\n井深必须大于上一行的井深"));
    }
    // An empty survey box: silence.
    fill(QStringLiteral("W"), QStringLiteral("d"), QStringLiteral("o"), QString());
    {
        ModalAnswers answers;
        QTest::mouseClick(child<MyButton>("Command1"), Qt::LeftButton);
        QCOMPARE(answers.seen(), 0);
    }
    // Looked at once for all three attempts: none of them left a file.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList());
}

void WellFileTest::failingSaveKeepsTheProgramGoing_data()
{
    QTest::addColumn<QString>("blocker"); // what stands in the way
    QTest::newRow("parent folder is a file") << "file";
    QTest::newRow("a folder at the target path") << "folder";
}

void WellFileTest::failingSaveKeepsTheProgramGoing()
{
    // Tests may run as root, which ignores permissions; these failures are real for anyone.
    QFETCH(QString, blocker);
    const QString plain = m_dir->filePath(QStringLiteral("plain"));
    QVERIFY(writeBytes(plain, "keep me"));
    QString typed;
    QString target;
    if (blocker == QLatin1String("file")) {
        // The path leads through "plain" as if it were a folder, so no file can be created there.
        typed = plain + QStringLiteral("/well.txt");
        target = typed;
    } else {
        // The name is typed without its suffix, so the dialog sees a new name and not an existing
        // folder. The clash comes when ".txt" is added and the target turns out to be the folder
        // dirwell.txt. The file inside shows afterwards whether the folder was left alone.
        typed = m_dir->filePath(QStringLiteral("dirwell"));
        target = typed + QStringLiteral(".txt");
        QVERIFY(QDir().mkdir(target));
        QVERIFY(writeBytes(target + QStringLiteral("/inside"), "inside"));
    }

    fill(QStringLiteral("W"), QStringLiteral("d"), QStringLiteral("o"), QStringLiteral("300,1,2"));
    MessageSeen message;
    // Two windows: the dialog, which accepts the name, and then the message about the failed
    // write.
    QCOMPARE(save(typed, &message), 2);
    QVERIFY(message.isMessageBox);
    QCOMPARE(message.title, QStringLiteral("Norvessa"));
    QCOMPARE(message.icon, QMessageBox::NoIcon);
    QCOMPARE(message.buttonCount, 1);
    // The message has to name the real target, so in the folder row the path ends in "dirwell.txt"
    // and not in the typed "dirwell".
    QVERIFY2(message.text.contains(QDir::toNativeSeparators(target)), qPrintable(message.text));

    // What was there stays as it was, and nothing half-written is left behind.
    QCOMPARE(readBytes(plain), QByteArray("keep me"));
    if (blocker == QLatin1String("folder"))
        QCOMPARE(readBytes(target + QStringLiteral("/inside")), QByteArray("inside"));
    // QDir::Files leaves folders out, so both rows expect "plain" alone, although the second also
    // has the folder dirwell.txt.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("plain")});

    // The program goes on: the next save to a good place works.
    const QString good = m_dir->filePath(QStringLiteral("good.txt"));
    // The boxes are not filled again: the failed save must have left them as they were for this
    // one to write the same well.
    QCOMPARE(save(good), 1);
    QCOMPARE(readBytes(good), QByteArray("\"W\",\"d\",\"o\"\r\n300,1,2\r\n"));
}

void WellFileTest::cancelledDialogs()
{
    fill(QStringLiteral("W"), QStringLiteral("d"), QStringLiteral("o"), QStringLiteral("300,1,2"));
    // One window and no more: cancelling brings no message.
    QCOMPARE(save(QString()), 1);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList());

    // An opened file sets currentFile; a cancelled open dialog empties it.
    const QString path = m_dir->filePath(QStringLiteral("c.txt"));
    QVERIFY(writeBytes(path, "\"A\",\"B\",\"C\"\r\n"));
    QCOMPARE(open(path), 1);
    QCOMPARE(m_window->currentFilePath(), path);
    // The empty path cancels the dialog. The path is forgotten, yet the boxes still show the file
    // opened before, as the "A" below confirms.
    QCOMPARE(open(QString()), 1);
    QCOMPARE(m_window->currentFilePath(), QString());
    QCOMPARE(box("Text2")->text(), QStringLiteral("A"));
}

// The class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it has to be
// included below, after the class.
QTEST_MAIN(WellFileTest)
#include "tst_well_file.moc"
