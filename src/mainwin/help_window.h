#pragma once

// Form3: the help window, the usage rules and four example survey lines, both
// read-only.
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

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The rules after the three of the design: the 选项 menu, printing and
    // PDF, the input-error reasons and the keys.
    static QString moreRulesText();
    void showWholeExamples();
    // Top of the rules' first line in Text1's viewport (negative once they
    // scroll), and Text2 placed by it.
    int rulesTop() const;
    void placeExamples();
    int m_rulesTopUnscrolled = 0;

    QPlainTextEdit* Text1 = nullptr;
    QPlainTextEdit* Text2 = nullptr;
    MicTitleBar* MicTitleBar1 = nullptr;
};

} // namespace norvessa
