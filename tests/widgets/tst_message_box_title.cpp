// The program's message boxes are wide enough for their title "Norvessa" beside
// what a window manager puts in the caption: a short message ("井号必须填")
// used to give a box so narrow that its caption read "Nor…ssa".

#include "../support/modal_answers.h"
#include "widgets/fonts.h"
#include "widgets/program_dialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTest>

using namespace norvessa;
using norvessa::test::ModalAnswers;

namespace {

// A caption on Windows at 96 dots per inch: a 16-pixel icon and three
// 46-pixel buttons (minimise, maximise, close) beside the title text.
constexpr int CaptionButtonsAndIcon = 16 + 3 * 46;

} // namespace

class MessageBoxTitleTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installFontSubstitutions(); }
    void titleFits_data();
    void titleFits();
};

void MessageBoxTitleTest::titleFits_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("message, short text") << "message" << QStringLiteral("井号必须填");
    QTest::newRow("message, one character") << "message" << QStringLiteral("!");
    QTest::newRow("question, short text") << "question" << QStringLiteral("替换？");
}

void MessageBoxTitleTest::titleFits()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    ModalAnswers answers;
    int width = 0;
    QString title;
    QString shownText;
    answers.expect<QMessageBox>([&](QMessageBox* box) {
        width = box->width();
        title = box->windowTitle();
        shownText = box->text();
        box->reject();
    });
    if (kind == QLatin1String("message"))
        showProgramMessage(nullptr, text);
    else
        askProgramQuestion(nullptr, text);
    QCOMPARE(answers.seen(), 1);
    QCOMPARE(title, QStringLiteral("Norvessa"));
    QCOMPARE(shownText, text);
    // The title in a bold caption font, the icon and buttons beside it.
    QFont caption = QApplication::font("QMdiSubWindowTitleBar");
    caption.setBold(true);
    const int needed = QFontMetrics(caption).horizontalAdvance(title) + CaptionButtonsAndIcon;
    QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
    // Still a small box, not a banner.
    QVERIFY2(width < 2 * needed, qPrintable(QString::number(width)));
}

QTEST_MAIN(MessageBoxTitleTest)
#include "tst_message_box_title.moc"
