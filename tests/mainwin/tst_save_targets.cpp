// The three commands that save a file, driven through the real program: 保 存
// (the well file), 导出 CSV… in the station list and 存为PDF in the report
// preview. Each asks before it replaces an existing file, whether the name was
// typed, clicked in the dialog's list or completed with its extension; refuses
// a folder of the target's name before asking; and refuses a typed name with a
// double quote, which the dialog would otherwise read as the name of another
// file in its folder. 打 开 refuses such a name too, so that it never opens
// another file than the one typed.

#include "../support/modal_answers.h"
#include "main_window_test.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace norvessa;
using norvessa::test::MessageSeen;
using norvessa::test::ModalAnswers;
using norvessa::test::readBytes;
using norvessa::test::writeBytes;

namespace {

const QByteArray OldBytes("kept byte for byte\n");

// How each command's file begins, to tell a new file from the old bytes.
QByteArray startOfFile(const QString& kind)
{
    if (kind == QLatin1String("well"))
        return "\"W-7\",\"d\",\"o\"\r\n300,1.5,345.56\r\n";
    if (kind == QLatin1String("csv"))
        return "\xEF\xBB\xBF";
    return "%PDF-";
}

QString extensionOf(const QString& kind)
{
    if (kind == QLatin1String("well"))
        return QStringLiteral(".txt");
    return QLatin1Char('.') + kind;
}

// Gives the name to the dialog and accepts it the way a user does: "typed"
// into the name box in the dialog's folder and Return pressed
// (chooseInFileDialog), or "chosen" by a click on the file in the dialog's
// list and one on its accept button.
void giveName(QFileDialog* dialog, const QString& folder, const QString& name, const QString& way)
{
    dialog->setDirectory(folder);
    if (way == QLatin1String("typed")) {
        norvessa::test::chooseInFileDialog(dialog, name);
        return;
    }
    auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    auto* model = dialog->findChild<QFileSystemModel*>();
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QVERIFY(list && model && buttons);
    // The list shows the files through the dialog's proxy (its sizes and
    // dates in Chinese formats).
    const auto shown = [list](const QModelIndex& source) {
        const auto* proxy = qobject_cast<const QAbstractProxyModel*>(list->model());
        return proxy ? proxy->mapFromSource(source) : source;
    };
    QModelIndex index;
    QTRY_VERIFY((index = shown(model->index(folder + QLatin1Char('/') + name))).isValid() &&
                list->visualRect(index).isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(index).center());
    QCOMPARE(dialog->selectedFiles(), QStringList{folder + QLatin1Char('/') + name});
    QAbstractButton* accept = nullptr;
    for (QAbstractButton* button : buttons->buttons()) {
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
            accept = button;
    }
    QVERIFY(accept && accept->isEnabled());
    QTest::mouseClick(accept, Qt::LeftButton);
}

} // namespace

class SaveTargetsTest final : public norvessa::test::MainWindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase() { prepareTestCase(); }
    void init();
    void cleanup();

    void existingTargets_data();
    void existingTargets();
    void quoteNamesNoOtherFile_data();
    void quoteNamesNoOtherFile();
    void openRefusesAQuotedName();

private:
    // Runs the command of `kind` with `inner` answering the modal windows of
    // the save itself; the station list and the preview that the CSV and PDF
    // commands live in are opened and closed around it. The number of modal
    // windows the save showed, or -1 when one came unasked.
    int runSave(const QString& kind, const std::function<void(ModalAnswers&)>& inner);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void SaveTargetsTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    openWindow();
    fill(QStringLiteral("W-7"), QStringLiteral("d"), QStringLiteral("o"),
         QStringLiteral("300,1.5,345.56\n400,4.5,245.56"));
}

void SaveTargetsTest::cleanup()
{
    m_window.reset();
    m_dir.reset();
}

int SaveTargetsTest::runSave(const QString& kind, const std::function<void(ModalAnswers&)>& inner)
{
    ModalAnswers answers;
    if (kind == QLatin1String("well")) {
        inner(answers);
        click("Command1");
        return answers.unexpected() == 0 && answers.allAnswered() ? answers.seen() : -1;
    }
    // The list or the preview shows modally; its answer runs the save inside it.
    answers.expect([&](QWidget* window) {
        QAction* save = nullptr;
        for (QAction* action : window->findChildren<QAction*>()) {
            if (action->objectName() == QLatin1String("savePdf") ||
                action->text() == QStringLiteral("导出 CSV…"))
                save = action;
        }
        if (save)
            save->trigger();
        window->close();
        QVERIFY(save);
    });
    inner(answers);
    click(kind == QLatin1String("csv") ? "MyButton1" : "MyButton6");
    if (answers.unexpected() != 0 || !answers.allAnswered())
        return -1;
    return answers.seen() - 1;
}

void SaveTargetsTest::existingTargets_data()
{
    QTest::addColumn<QString>("kind");     // well, csv or pdf
    QTest::addColumn<QString>("way");      // typed or chosen
    QTest::addColumn<QString>("name");     // as given, "*" standing for the extension
    QTest::addColumn<QString>("existing"); // there before; "/" at its end: a folder
    QTest::addColumn<QString>("target");   // the completed name
    QTest::addColumn<int>("answer");       // Yes, No, or NoButton when nothing is asked

    for (const char* kind : {"well", "csv", "pdf"}) {
        const auto row = [kind](const char* what) -> QTestData& {
            return QTest::addRow("%s: %s", kind, what) << QString::fromLatin1(kind);
        };
        row("new name") << "typed"
                        << "n"
                        << ""
                        << "n*" << int(QMessageBox::NoButton);
        row("typed whole, yes") << "typed"
                                << "old*"
                                << "old*"
                                << "old*" << int(QMessageBox::Yes);
        row("typed whole, no") << "typed"
                               << "old*"
                               << "old*"
                               << "old*" << int(QMessageBox::No);
        row("chosen in the list, yes") << "chosen"
                                       << "old*"
                                       << "old*"
                                       << "old*" << int(QMessageBox::Yes);
        row("chosen in the list, no") << "chosen"
                                      << "old*"
                                      << "old*"
                                      << "old*" << int(QMessageBox::No);
        row("extension appended, yes") << "typed"
                                       << "old"
                                       << "old*"
                                       << "old*" << int(QMessageBox::Yes);
        row("extension appended, no") << "typed"
                                      << "old"
                                      << "old*"
                                      << "old*" << int(QMessageBox::No);
        row("folder of the completed name") << "typed"
                                            << "box"
                                            << "box*/"
                                            << "box*" << int(QMessageBox::NoButton);
    }
    // The well file's ".txt" is case-sensitive: the file typed is not the target.
    QTest::newRow("well: WELL.TXT is not WELL.TXT.txt")
        << "well"
        << "chosen"
        << "WELL.TXT"
        << "WELL.TXT"
        << "WELL.TXT.txt" << int(QMessageBox::NoButton);
    QTest::newRow("well: WELL.TXT over WELL.TXT.txt, no") << "well"
                                                          << "typed"
                                                          << "WELL.TXT"
                                                          << "WELL.TXT.txt"
                                                          << "WELL.TXT.txt" << int(QMessageBox::No);
    // The extensions of the exports are taken in any case.
    QTest::newRow("csv: OLD.CSV typed, yes") << "csv"
                                             << "typed"
                                             << "OLD.CSV"
                                             << "OLD.CSV"
                                             << "OLD.CSV" << int(QMessageBox::Yes);
}

void SaveTargetsTest::existingTargets()
{
    QFETCH(QString, kind);
    QFETCH(QString, way);
    QFETCH(QString, name);
    QFETCH(QString, existing);
    QFETCH(QString, target);
    QFETCH(int, answer);
    const QString ext = extensionOf(kind);
    name.replace(QLatin1Char('*'), ext);
    existing.replace(QLatin1Char('*'), ext);
    target.replace(QLatin1Char('*'), ext);
    const bool folder = existing.endsWith(QLatin1Char('/'));
    if (folder)
        existing.chop(1);

    const QString existingPath = m_dir->filePath(existing);
    if (folder) {
        QVERIFY(QDir().mkdir(existingPath));
        QVERIFY(writeBytes(existingPath + QStringLiteral("/inside"), OldBytes));
    } else if (!existing.isEmpty()) {
        QVERIFY(writeBytes(existingPath, OldBytes));
    }

    QString question;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    MessageSeen message;
    const int windows = runSave(kind, [&](ModalAnswers& answers) {
        answers.expect<QFileDialog>([&](QFileDialog* dialog) {
            giveName(dialog, m_dir->path(), name, way);
            if (dialog->isVisible()) {
                dialog->reject();
                QFAIL("the dialog did not take the name");
            }
        });
        if (answer != QMessageBox::NoButton) {
            answers.expect<QMessageBox>([&](QMessageBox* box) {
                question = box->text();
                defaultButton = box->standardButton(box->defaultButton());
                box->button(QMessageBox::StandardButton(answer))->click();
            });
        }
        if (folder)
            answers.expect(norvessa::test::readAndAnswerMessage(&message));
    });
    QCOMPARE(windows, answer != QMessageBox::NoButton || folder ? 2 : 1);

    if (answer != QMessageBox::NoButton) {
        QCOMPARE(question, target + QStringLiteral(" 已存在。\n要替换它吗？"));
        QCOMPARE(defaultButton, QMessageBox::No); // Enter keeps the file
    }
    const QString targetPath = m_dir->filePath(target);
    if (folder) {
        QCOMPARE(message.text, QStringLiteral("无法保存文件：") +
                                   QDir::toNativeSeparators(targetPath) +
                                   QStringLiteral("\n不是普通文件"));
        QCOMPARE(message.buttonCount, 1);
        QCOMPARE(readBytes(existingPath + QStringLiteral("/inside")), OldBytes);
    } else if (answer == QMessageBox::No) {
        QCOMPARE(readBytes(targetPath), OldBytes);
    } else {
        QVERIFY2(readBytes(targetPath).startsWith(startOfFile(kind)),
                 qPrintable(QString::fromLatin1(readBytes(targetPath).left(40))));
    }
    if (!existing.isEmpty() && existing != target)
        QCOMPARE(readBytes(existingPath), OldBytes);

    // Nothing else was written: neither the name as given nor a temporary.
    QStringList expected{target};
    if (!existing.isEmpty() && existing != target)
        expected.append(existing);
    expected.sort();
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
             expected);
}

void SaveTargetsTest::quoteNamesNoOtherFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed"); // "*" standing for the extension
    QTest::newRow("well file") << "well"
                               << "new\"victim*";
    QTest::newRow("csv") << "csv"
                         << "new\"victim*";
    QTest::newRow("pdf") << "pdf"
                         << "new\"victim*";
    // Quotes around a name make the dialog take the name inside them.
    QTest::newRow("well file, quoted name") << "well"
                                            << "\"victim*\"";
    QTest::newRow("well file, two quoted names") << "well"
                                                 << "\"a*\" \"victim*\"";
}

void SaveTargetsTest::quoteNamesNoOtherFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    const QString ext = extensionOf(kind);
    typed.replace(QLatin1Char('*'), ext);
    const QString victim = m_dir->filePath(QStringLiteral("victim") + ext);
    QVERIFY(writeBytes(victim, OldBytes));

    MessageSeen message;
    bool stayedOpen = false;
    const int windows = runSave(kind, [&](ModalAnswers& answers) {
        answers.expect<QFileDialog>([&](QFileDialog* dialog) {
            giveName(dialog, m_dir->path(), typed, QStringLiteral("typed"));
            // The user is told and may type another name; here they give up.
            stayedOpen = dialog->isVisible();
            dialog->reject();
        });
        answers.expect(norvessa::test::readAndAnswerMessage(&message));
    });
    QCOMPARE(windows, 2);
    QCOMPARE(message.text, QStringLiteral("文件名中不能含有双引号(\")"));
    QCOMPARE(message.buttonCount, 1);
    QVERIFY(stayedOpen);
    QCOMPARE(readBytes(victim), OldBytes);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QFileInfo(victim).fileName()});
}

void SaveTargetsTest::openRefusesAQuotedName()
{
    // `a"b.txt` typed into the open dialog would open b.txt.
    const QString other = m_dir->filePath(QStringLiteral("b.txt"));
    QVERIFY(writeBytes(other, "\"OTHER\",\"\",\"\"\r\n100,1,2\r\n"));
    const QString boxesBefore = box("Text2")->text() + survey()->toPlainText();

    ModalAnswers answers;
    int expected = answerDiscardQuestion(answers);
    MessageSeen message;
    bool stayedOpen = false;
    answers.expect<QFileDialog>([&](QFileDialog* dialog) {
        giveName(dialog, m_dir->path(), QStringLiteral("a\"b.txt"), QStringLiteral("typed"));
        stayedOpen = dialog->isVisible();
        dialog->reject();
    });
    answers.expect(norvessa::test::readAndAnswerMessage(&message));
    expected += 2;
    click("Command6");
    QVERIFY(answers.allAnswered());
    QCOMPARE(answers.unexpected(), 0);
    QCOMPARE(answers.seen(), expected);
    QCOMPARE(message.text, QStringLiteral("文件名中不能含有双引号(\")"));
    QVERIFY(stayedOpen);
    QCOMPARE(box("Text2")->text() + survey()->toPlainText(), boxesBefore);
}

QTEST_MAIN(SaveTargetsTest)
#include "tst_save_targets.moc"
