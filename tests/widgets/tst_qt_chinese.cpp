// Qt's own dialogs in Chinese, as the program sets them up at start: the
// save dialog's labels from Qt's translation, and the sizes and dates of its
// file list in the Chinese (China) locale, whatever the test's locale.

#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "widgets/file_dialog_kind.h"
#include "widgets/qt_chinese.h"
#include "widgets/save_file_dialog.h"

using namespace norvessa;

class QtChineseTest final : public QObject {
    Q_OBJECT

private slots:
    void saveDialogSpeaksChinese();
};

void QtChineseTest::saveDialogSpeaksChinese()
{
    if (!useQtFileDialogs())
        QSKIP("the file dialogs are the system's own here");
    if (!installQtChineseTexts())
        QSKIP("qtbase_zh_CN.qm is not installed (Debian package qt6-translations-l10n)");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("well.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("12345") == 5);
    file.close();

    SaveFileDialog dialog(nullptr, QStringLiteral("保存"), {QStringLiteral("所有文件 (*)")},
                          dir.path());
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* model = dialog.findChild<QFileSystemModel*>();
    QVERIFY(model);
    QModelIndex entry;
    QTRY_VERIFY((entry = model->index(file.fileName())).isValid() &&
                !model->data(entry.siblingAtColumn(1)).toString().isEmpty());

    // The labels: the accept button and the file list's columns.
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    QStringList buttonTexts;
    for (QAbstractButton* button : buttons->buttons())
        buttonTexts << button->text();
    QVERIFY2(buttonTexts.contains(QStringLiteral("保存(&S)")), qPrintable(buttonTexts.join('|')));
    QVERIFY2(buttonTexts.contains(QStringLiteral("取消")), qPrintable(buttonTexts.join('|')));
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("名称"));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("体积"));
    QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("修改日期"));
    // The size and the date as the list shows them: "5 字节", year/month/day
    // and a 24-hour time.
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    QVERIFY(view && view->model());
    const QModelIndex shown = view->model()->index(entry.row(), 0, view->rootIndex());
    QCOMPARE(shown.data().toString(), QStringLiteral("well.txt"));
    QCOMPARE(shown.siblingAtColumn(1).data().toString(), QStringLiteral("5 字节"));
    const QString date = shown.siblingAtColumn(3).data().toString();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}/\\d{1,2}/\\d{1,2} \\d{1,2}:\\d{2}$"))
                 .match(date)
                 .hasMatch(),
             qPrintable(date));
    dialog.reject();
}

QTEST_MAIN(QtChineseTest)
#include "tst_qt_chinese.moc"
