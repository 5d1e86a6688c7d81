// The print preview remembers, from one opening to the next and in the
// settings store, whether it was closed maximised.

#include "../support/modal_answers.h"
#include "main_window_test.h"
#include "reports/print_preview.h"

#include <QSettings>
#include <QTest>

using namespace norvessa;
using norvessa::test::ModalAnswers;

class PreviewStateTest final : public norvessa::test::MainWindowTestBase {
    Q_OBJECT
private slots:
    void initTestCase() { prepareTestCase(); }
    void init() { openWindow(); }
    void cleanup() { m_window.reset(); }
    void remembersMaximised();

private:
    // Opens 数 据, runs `inPreview` in it and closes it with 退出; whether it
    // opened maximised.
    bool openPreview(const std::function<void(yl*)>& inPreview)
    {
        ModalAnswers answers;
        bool maximised = false;
        answers.expect<yl>([&](yl* preview) {
            maximised = preview->isMaximized();
            inPreview(preview);
            preview->findChild<QAction*>(QStringLiteral("exit1"))->trigger();
        });
        click("MyButton6");
        if (answers.seen() != 1)
            qWarning("the preview did not open");
        return maximised;
    }
    // The program's settings store (a file on Linux, the registry on
    // Windows), as the program opens it.
    static QSettings store()
    {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Demo3"));
    }
    QString stored() const { return store().value(QStringLiteral("Preview/Maximized")).toString(); }
};

void PreviewStateTest::remembersMaximised()
{
    store().remove(QStringLiteral("Preview"));
    survey()->setPlainText(QStringLiteral("300,1.5,345.56\n400,4.5,245.56"));
    QVERIFY(!openPreview([](yl* preview) {
        preview->showMaximized();
        QTRY_VERIFY(preview->isMaximized());
    }));
    QCOMPARE(stored(), QStringLiteral("true"));
    // Opens maximised; restored, it is closed at its own size.
    QVERIFY(openPreview([](yl* preview) {
        preview->showNormal();
        QTRY_VERIFY(!preview->isMaximized());
    }));
    QCOMPARE(stored(), QStringLiteral("false"));
    QVERIFY(!openPreview([](yl*) {}));

    // Another run of the program reads it from the settings.
    store().setValue(QStringLiteral("Preview/Maximized"), QStringLiteral("true"));
    m_window.reset();
    openWindow();
    survey()->setPlainText(QStringLiteral("300,1.5,345.56"));
    QVERIFY(openPreview([](yl*) {}));
}

QTEST_MAIN(PreviewStateTest)
#include "tst_preview_state.moc"
