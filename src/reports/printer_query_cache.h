#pragma once

// The default printer's answer kept between previews. Asking the helper takes
// a process start and a round trip to the print server, several times longer
// than drawing a preview's first page, so the question is asked in the
// background: once the main window is drawn, and again each time a preview
// closes. A preview opens with the answer of the newest question that has
// ended; only when no question has been answered yet does it wait for one.
// So a change of default printer shows in the first preview opened after a
// preview closed (or the program started) with it in place. Linux only.

#include "printer_query.h"

#include <optional>
#include <string>

#include <QObject>

class QProcess;
class QTimer;

namespace norvessa {

class PrinterQueryCache final : public QObject {
public:
    // Asks `helper` (printerQueryHelper(): empty when there is none).
    explicit PrinterQueryCache(std::string helper, QObject* parent = nullptr);
    ~PrinterQueryCache() override;

    // Starts a question in the background, unless one is running already.
    void refresh();

    // The answer for a preview that opens now: the newest one; when there is
    // none, asks (or waits for the running question). Unavailable when there
    // is no helper, it would not start or it did not answer in its form.
    PrinterQueryResult answerForOpening();

    bool asking() const { return m_process != nullptr; }

    // The program's own cache, asking the installed helper; it lives as long
    // as the application object.
    static PrinterQueryCache& program();

private:
    void ended(bool finishedInTime);
    void waitForRunningQuestion();

    std::string m_helper;
    QProcess* m_process = nullptr;
    QTimer* m_deadline = nullptr;
    std::optional<PrinterQueryResult> m_answer;
};

} // namespace norvessa
