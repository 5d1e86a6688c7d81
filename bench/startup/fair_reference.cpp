// The start-up benchmark's fair reference: a plain Qt Widgets window that
// shows the main window's strings, in the same faces and sizes and at the same
// places, with stock widgets only (QMainWindow, QMenuBar, QLabel, QLineEdit,
// QPushButton, QPlainTextEdit with its vertical scroll bar, QGroupBox) and no
// skins, outlines, icon, settings or style of its own. bench/startup/run.sh measures norvessa's
// first complete frame beside it: what is left between the two is the program's own start-up work,
// not the cost of its text.
//
// The main window's design is in twips (15 a pixel); the places below are the
// same twips.

#include <QApplication>
#include <QDate>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace {

int px(int twips)
{
    return (twips + 7) / 15;
}

QRect at(int left, int top, int width, int height)
{
    return {px(left), px(top), px(width), px(height)};
}

template <typename W> W* place(W* widget, const QRect& geometry)
{
    widget->setGeometry(geometry);
    return widget;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    // The face the program's "宋体" maps to, in its 9 points, for the menus too.
    const QString face = QStringLiteral("AR PL UMing CN");
    QApplication::setFont(QFont(face, 9));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Norvessa"));
    for (const char* title : {"[历史记录]", "选项"})
        window.menuBar()->addMenu(QString::fromUtf8(title));
    for (const char* title : {"垂直投影", "帮助"})
        window.menuBar()->addAction(QString::fromUtf8(title));

    auto* client = new QWidget(&window);
    client->setFixedSize(px(5070), px(6360));
    client->setAutoFillBackground(true);
    QPalette white = client->palette();
    white.setColor(QPalette::Window, Qt::white);
    client->setPalette(white);
    window.setCentralWidget(client);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);

    QFont title(face, 12);
    title.setBold(true);
    title.setUnderline(true);
    QFont box(face);
    box.setPointSizeF(10.5);

    place(new QLabel(QStringLiteral("井号"), client), at(120, 120, 975, 255))->setFont(title);
    place(new QLineEdit(client), at(720, 120, 1935, 270))->setFont(box);
    place(new QLabel(QStringLiteral("时间："), client), at(120, 550, 975, 255));
    auto* date =
        place(new QLineEdit(QDate::currentDate().toString(QStringLiteral("yyyy/M/d")), client),
              at(720, 480, 1935, 270));
    date->setFont(box);
    place(new QLabel(QStringLiteral("操作员："), client), at(2760, 550, 975, 255));
    place(new QLineEdit(client), at(3360, 480, 975, 270));

    int top = 960;
    for (const char* text :
         {"新 建", "打 开", "保 存", "计 算", "显示数据", "显示图形", "数 据", "图 形", "退 出"}) {
        place(new QPushButton(QString::fromUtf8(text), client), at(240, top, 945, 300));
        top += 360;
    }

    auto* survey = place(new QPlainTextEdit(client), at(1440, 840, 3495, 3255));
    survey->setFont(QFont(face, 12));
    // The survey box shows its vertical scroll bar from the start, as the
    // program's does.
    survey->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    place(new QLabel(QStringLiteral("  行：1"), client), at(1440, 4095, 1935, 255));
    place(new QLabel(QStringLiteral("  列：1"), client), at(3360, 4095, 1575, 255));

    auto* frame =
        place(new QGroupBox(QStringLiteral("重要数据"), client), at(360, 4440, 4575, 1215));
    place(new QLabel(QStringLiteral("最大位移："), frame), at(360, 390, 975, 255));
    place(new QLineEdit(frame), at(1320, 360, 855, 270));
    place(new QLabel(QStringLiteral("井深"), frame), at(2400, 390, 735, 255));
    place(new QLineEdit(frame), at(3000, 360, 855, 270));
    place(new QLabel(QStringLiteral("最大狗腿/25："), frame), at(120, 750, 1215, 255));
    place(new QLineEdit(frame), at(1320, 720, 855, 270));
    place(new QLabel(QStringLiteral("井深"), frame), at(2400, 750, 495, 255));
    place(new QLineEdit(frame), at(3000, 720, 855, 270));

    auto* about = place(new QLabel(QStringLiteral("Norvessa 定向井轨迹计算\n曲率半径法"), client),
                        at(1200, 5760, 2655, 495));
    about->setAlignment(Qt::AlignCenter);

    // Where the main window appears: left of the screen centre by the same
    // rule, so that the pointer rests over the same box in both.
    window.adjustSize();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    window.move(area.x() + (area.width() * 15 - 9150) / 30,
                area.y() + (area.height() - window.height()) / 2);
    window.show();
    return QApplication::exec();
}
