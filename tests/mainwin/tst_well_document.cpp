// The well file the main window's boxes belong to, through the real commands
// and dialogs: the survey box after 打 开 ends on its last station; the save
// dialog proposes "<井号>.txt" in the folder last used; a saved file enters
// the history; the title bar names the file and marks unsaved changes.

#include "../support/modal_answers.h"
#include "main_window_test.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

using norvessa::test::ModalAnswers;
using norvessa::test::readBytes;
using norvessa::test::writeBytes;

namespace {

// What a file dialog showed: its folder and the text of its name box (with
// " (not selected)" appended when that text was not selected, so that typing
// would not replace it).
struct DialogSeen {
    QString folder;
    QString name;
};

// Answers a file dialog by typing `path` (empty: the proposed name as it
// stands) into its name box and accepting it.
ModalAnswers::Answer answerFileDialog(DialogSeen* seen, const QString& path = QString())
{
    return [=](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        if (!dialog) {
            ModalAnswers::dismiss(window);
            QFAIL("a file dialog was expected");
        }
        seen->folder = dialog->directory().absolutePath();
        auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!nameBox) {
            dialog->reject();
            QFAIL("the file dialog has no name box");
        }
        seen->name = nameBox->text();
        if (nameBox->selectedText() != nameBox->text())
            seen->name += QStringLiteral(" (not selected)");
        if (!path.isEmpty())
            nameBox->setText(path);
        static_cast<QDialog*>(dialog)->accept();
        if (dialog->isVisible()) {
            dialog->reject();
            QFAIL("the dialog did not accept the file name");
        }
    };
}

const QByteArray ExampleFile = "\"X-1\",\"d\",\"o\"\r\n300,1.5,345.56\r\n400,4.5,245.56\r\n"
                               "800,10.67,123\r\n1300,16.5,89\r\n";

} // namespace

class WellDocumentTest final : public norvessa::test::MainWindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase() { prepareTestCase(); }
    void init()
    {
        QVERIFY(m_dir.isValid());
        // An empty history (the settings file here, the registry on Windows).
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Demo3"))
            .remove(QStringLiteral("RFile3"));
        openWindow();
    }
    void cleanup() { m_window.reset(); }

    void typingAfterOpening();
    void saveProposesTheWellInTheLastFolder();
    void fileWithFactsIsRead();

private:
    QString title() const { return m_window->windowHandle()->title(); }
    // 打 开 with `path` typed into its dialog; the number of windows seen.
    int open(const QString& path)
    {
        ModalAnswers answers;
        const int asked = answerDiscardQuestion(answers);
        DialogSeen seen;
        answers.expect(answerFileDialog(&seen, path));
        const int windows = clickAnswering("Command6", answers);
        return windows < 0 ? windows : windows - asked;
    }
    // 保 存 taking what the dialog proposes; what the dialog showed.
    DialogSeen saveProposed()
    {
        ModalAnswers answers;
        DialogSeen seen;
        answers.expect(answerFileDialog(&seen));
        if (clickAnswering("Command1", answers) != 1)
            seen.name += QStringLiteral(" (other windows seen)");
        return seen;
    }

    QTemporaryDir m_dir;
};

void WellDocumentTest::typingAfterOpening()
{
    // The opened survey ends on its last station: Ctrl+End, Enter and a new
    // station make a fifth station, not an empty fifth line.
    const QString path = m_dir.filePath(QStringLiteral("example.txt"));
    QVERIFY(writeBytes(path, ExampleFile));
    QCOMPARE(open(path), 1);
    QCOMPARE(survey()->toPlainText(),
             QStringLiteral("300,1.5,345.56\n400,4.5,245.56\n800,10.67,123\n1300,16.5,89"));
    survey()->setFocus();
    QTest::keyClick(survey(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(survey(), Qt::Key_Return);
    QTest::keyClicks(survey(), QStringLiteral("1400,17,90"));
    ModalAnswers none;
    click("Command2");
    QCOMPARE(none.seen(), 0); // no input-error message
    QCOMPARE(m_window->wellData().stationCount, 5);
    QCOMPARE(m_window->wellData().md[4], 1400.0);
}

void WellDocumentTest::fileWithFactsIsRead()
{
    // A file whose facts record sets a tie-on fills the boxes and gives the
    // window its facts; one whose facts record cannot be read is named in a
    // message and changes nothing.
    const QString path = m_dir.filePath(QStringLiteral("facts.txt"));
    QVERIFY(writeBytes(path, "\"X-2\",\"d\",\"o\"\r\n\"facts\",\"tie-on=1000,10,45,990,60,60\","
                             "\"azimuth-ref=true\",\"declination=0\",\"convergence=0\","
                             "\"to-north=true\",\"unit=m\",\"elevation=\"\r\n1100,12,50\r\n"));
    fill(QStringLiteral("X-1"), QStringLiteral("d"), QStringLiteral("o"),
         QStringLiteral("300,1.5,345.56"));
    {
        ModalAnswers none;
        m_window->ReadWellFile(path);
        QCOMPARE(none.seen(), 0);
    }
    QCOMPARE(box("Text2")->text(), QStringLiteral("X-2"));
    QCOMPARE(survey()->toPlainText(), QStringLiteral("1100,12,50"));
    QVERIFY(m_window->wellFacts().tieOn.has_value());
    QCOMPARE(m_window->wellFacts().tieOn->tvd, 990.0);
    QCOMPARE(m_window->wellFacts().tieOn->north, 60.0);

    const QString bad = m_dir.filePath(QStringLiteral("bad-facts.txt"));
    QVERIFY(writeBytes(bad, "\"X-3\",\"d\",\"o\"\r\n\"facts\",\"tie-on=\",\"azimuth-ref=true\","
                            "\"declination=0\",\"convergence=0\",\"to-north=true\",\"unit=yd\","
                            "\"elevation=\"\r\n1100,12,50\r\n"));
    ModalAnswers answers;
    norvessa::test::MessageSeen message;
    answers.expect(norvessa::test::readAndAnswerMessage(&message));
    m_window->ReadWellFile(bad);
    QCOMPARE(answers.seen(), 1);
    QVERIFY2(message.text.contains(QStringLiteral("井信息一行")), qPrintable(message.text));
    QCOMPARE(box("Text2")->text(), QStringLiteral("X-2"));
    QCOMPARE(survey()->toPlainText(), QStringLiteral("1100,12,50"));
    QCOMPARE(m_window->wellFacts().tieOn->md, 1000.0);
}

void WellDocumentTest::saveProposesTheWellInTheLastFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(QDir().mkpath(documents));
    QFile::remove(QDir(documents).filePath(QStringLiteral("南堡-18.txt"))); // from an earlier run
    QCOMPARE(title(), QStringLiteral("Norvessa - 未命名"));
    fill(QStringLiteral("南堡-18"), QStringLiteral("d"), QStringLiteral("o"),
         QStringLiteral("300,1.5,345.56"));
    QCOMPARE(title(), QStringLiteral("Norvessa - 未命名*"));

    // Before any file: the documents folder; the proposal selected, so a
    // typed name replaces it.
    DialogSeen seen = saveProposed();
    QCOMPARE(seen.folder, QDir(documents).absolutePath());
    QCOMPARE(seen.name, QStringLiteral("南堡-18.txt"));
    const QString saved = QDir(documents).filePath(QStringLiteral("南堡-18.txt"));
    QCOMPARE(readBytes(saved),
             QByteArray("\"\xC4\xCF\xB1\xA4-18\",\"d\",\"o\"\r\n300,1.5,345.56\r\n"));
    QCOMPARE(m_window->FindRecentFile(saved), 0);
    QCOMPARE(title(), QStringLiteral("Norvessa - 南堡-18.txt"));
    box("Text4")->setText(QStringLiteral("op2"));
    QCOMPARE(title(), QStringLiteral("Norvessa - 南堡-18.txt*"));
    box("Text4")->setText(QStringLiteral("o")); // back as saved: nothing to save
    QCOMPARE(title(), QStringLiteral("Norvessa - 南堡-18.txt"));

    // Opened from another folder: the next save starts there, with that
    // file's well number, whose slash no file name may hold.
    const QString other = m_dir.filePath(QStringLiteral("other.txt"));
    QVERIFY(writeBytes(other, "\"A/B 2\",\"d\",\"o\"\r\n1,2,3\r\n"));
    QCOMPARE(open(other), 1);
    QCOMPARE(title(), QStringLiteral("Norvessa - other.txt"));
    seen = saveProposed();
    QCOMPARE(seen.folder, QDir(m_dir.path()).absolutePath());
    QCOMPARE(seen.name, QStringLiteral("A_B 2.txt"));
    const QString second = m_dir.filePath(QStringLiteral("A_B 2.txt"));
    QVERIFY(QFile::exists(second));
    QCOMPARE(title(), QStringLiteral("Norvessa - A_B 2.txt"));
    QCOMPARE(m_window->FindRecentFile(second), 0);
    QCOMPARE(m_window->FindRecentFile(other), 1);
    QCOMPARE(m_window->FindRecentFile(saved), 2);

    // A new run starts its dialogs in the folder last used, too.
    m_window.reset();
    openWindow();
    fill(QStringLiteral("W"), QString(), QString(), QStringLiteral("1,2,3"));
    seen = saveProposed();
    QCOMPARE(seen.folder, QDir(m_dir.path()).absolutePath());
    QCOMPARE(seen.name, QStringLiteral("W.txt"));

    // 新 建 is a well without a file again.
    click("Command4");
    QCOMPARE(title(), QStringLiteral("Norvessa - 未命名"));
}

QTEST_MAIN(WellDocumentTest)
#include "tst_well_document.moc"
