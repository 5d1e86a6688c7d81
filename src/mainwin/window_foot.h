#pragma once

// The strip at the foot of the main window, below its designed client area:
// lines that name what the well shown has beside its survey (its facts, see
// engine/well_facts.h wellFactsSummary). A line without text is hidden, and
// the strip shows only while some line has text, so a well without any
// keeps the window at its designed size. A line wider than the window
// breaks between its parts (at " · ", which the break drops), and the strip
// grows to hold every part whole.

#include <QStatusBar>
#include <QString>

class QLabel;
class QVBoxLayout;

namespace norvessa {

class WindowFoot final : public QStatusBar {
    Q_OBJECT
public:
    explicit WindowFoot(QWidget* parent = nullptr);

    // A new line, empty, below the others.
    QLabel* addLine(const QString& objectName);
    // Sets a line's text; the line and the strip show or hide with it. The
    // label shows it broken into rows as wide as the strip; its accessible
    // name is the whole text.
    void setLine(QLabel* line, const QString& text);

protected:
    // A line's new width breaks it again.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void breakLine(QLabel* line) const;

    QWidget* m_lines = nullptr;
    QVBoxLayout* m_layout = nullptr;
};

} // namespace norvessa
