// MyButton through Qt's accessibility interfaces, as assistive technology
// (AT-SPI on Linux) sees it: the push-button role, the caption without its
// access-key marker as the name, the access key as the press action's key
// binding, and a press action that clicks the real button once.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include "widgets/fonts.h"
#include "widgets/my_button.h"

using namespace norvessa;

namespace {

// A window as the program builds them: a text box holding the focus, the
// button and its skin picture box.
struct ButtonWindow {
    QWidget window;
    QLineEdit* sink = nullptr;
    MyButton* button = nullptr;
    int clicks = 0;

    explicit ButtonWindow(const QString& text)
    {
        window.setGeometry(100, 100, 260, 140);
        sink = new QLineEdit(&window);
        sink->setGeometry(150, 100, 100, 24);
        button = makeCommandButton(&window, QStringLiteral("MyButton1"), text,
                                   QRect(20, 20, 63, 20), Qt::red);
        createDefaultSkinPicture(&window, QRect(0, 0, 150, 21));
        QObject::connect(button, &MyButton::Click, [this] { ++clicks; });
    }

    bool show()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        sink->setFocus();
        return QTest::qWaitFor([this] { return button->curState() == 1; });
    }
};

QAccessibleInterface* accessible(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

// The skin frame (1 to 5) a 63 x 20 button shows, told by its top edge: the
// frames of the program's skin differ there (checked in tst_my_button).
int shownFrame(MyButton* button)
{
    const QImage skin =
        QImage(QStringLiteral(":/assets/button_skin.png")).convertToFormat(QImage::Format_RGB32);
    const QImage shot = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int frame = 1; frame <= 5; ++frame)
        if (shot.pixel(31, 4) == skin.pixel(30 * (frame - 1) + 15, 4))
            return frame;
    return 0;
}

} // namespace

class TestMyButtonAccessibility final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void roleNameAndKeyBinding_data();
    void roleNameAndKeyBinding();
    void nameFollowsTheCaption();
    void pressActionClicksOnce();
    void pressActionOnDisabledButtonDoesNothing();
    void stateFollowsFocusAndEnabled();
};

void TestMyButtonAccessibility::roleNameAndKeyBinding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("keyBinding");
    QTest::newRow("a caption of the program")
        << QStringLiteral("新 建") << QStringLiteral("新 建") << QString();
    QTest::newRow("&Save") << "&Save"
                           << "Save"
                           << "Alt+S";
    QTest::newRow("A && B: no access key") << "A && B"
                                           << "A & B" << QString();
    QTest::newRow("a&b&c: the last marker is the access key") << "a&b&c"
                                                              << "abc"
                                                              << "Alt+C";
    QTest::newRow("& before a blank marks nothing") << "& x"
                                                    << " x" << QString();
}

void TestMyButtonAccessibility::roleNameAndKeyBinding()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, keyBinding);
    ButtonWindow w(text);
    QVERIFY(w.show());
    QAccessibleInterface* iface = accessible(w.button);
    QVERIFY(iface);
    QVERIFY(iface->isValid());
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->parent()->object(), &w.window);

    QAccessibleActionInterface* actions = iface->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    const QStringList bindings =
        actions->keyBindingsForAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(bindings.value(0), keyBinding);
}

void TestMyButtonAccessibility::nameFollowsTheCaption()
{
    ButtonWindow w(QStringLiteral("退 出"));
    QVERIFY(w.show());
    QAccessibleInterface* iface = accessible(w.button);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("退 出"));
    w.button->setText(QStringLiteral("&Print"));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Print"));
    QCOMPARE(w.button->accessKey(), QStringLiteral("P"));
}

// The press action holds the button down for a moment, pressed look and all,
// then raises Click once; the focus stays where it was.
void TestMyButtonAccessibility::pressActionClicksOnce()
{
    ButtonWindow w(QStringLiteral("计 算"));
    QVERIFY(w.show());
    QCOMPARE(shownFrame(w.button), 1);
    accessible(w.button)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(shownFrame(w.button), 4);
    QCOMPARE(w.clicks, 0);
    QTRY_COMPARE(w.clicks, 1);
    // The press has ended (the button is up again): no second click follows.
    QTRY_COMPARE(shownFrame(w.button), 1);
    QVERIFY(!w.button->isDown());
    QCOMPARE(w.clicks, 1);
    QVERIFY(w.sink->hasFocus());
    QCOMPARE(w.button->curState(), 1);
}

void TestMyButtonAccessibility::pressActionOnDisabledButtonDoesNothing()
{
    ButtonWindow w(QStringLiteral("计 算"));
    QVERIFY(w.show());
    w.button->setEnabled(false);
    QAccessibleInterface* iface = accessible(w.button);
    QVERIFY(iface->state().disabled);
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // A taken press holds the button down at once (see pressActionClicksOnce)
    // and clicks only when it lets go: this one never went down.
    QVERIFY(!w.button->isDown());
    QCOMPARE(shownFrame(w.button), 5);
    QCOMPARE(w.clicks, 0);
}

void TestMyButtonAccessibility::stateFollowsFocusAndEnabled()
{
    ButtonWindow w(QStringLiteral("计 算"));
    QVERIFY(w.show());
    QAccessibleInterface* iface = accessible(w.button);
    QVERIFY(iface->state().focusable);
    QVERIFY(!iface->state().focused);
    w.button->setFocus();
    QVERIFY(iface->state().focused);
    QCOMPARE(w.button->curState(), 2);
    QVERIFY(!iface->state().disabled);
}

QTEST_MAIN(TestMyButtonAccessibility)
#include "tst_my_button_accessibility.moc"
