#pragma once

// Form3: the help window, three usage rules and four example survey lines.
// Frameless with its own title bar (caption "帮助"), centred on the screen,
// out of the taskbar.

#include <QDialog>
#include <QString>

class QPlainTextEdit;

namespace norvessa {

class MicTitleBar;

class Form3 : public QDialog {
    Q_OBJECT
public:
    explicit Form3(QWidget* parent = nullptr);

    // The texts the two boxes receive each time the window loads (CR LF breaks).
    static QString rulesText();
    static QString examplesText();

private:
    void showWholeExamples();

    QPlainTextEdit* Text1 = nullptr;
    QPlainTextEdit* Text2 = nullptr;
    MicTitleBar* MicTitleBar1 = nullptr;
};

} // namespace norvessa
