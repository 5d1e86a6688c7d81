/*
 * Keeps the helper's last usable answer and runs at most one question at a time. refresh() starts
 * the process and a deadline timer; the process ending, a failed start or the timeout leads to
 * ended(), which clears m_process and stores or drops the answer. answerForOpening() blocks only
 * while m_answer is empty.
 */
#include "printer_query_cache.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>
#include <QTimer>

namespace norvessa {

PrinterQueryCache::PrinterQueryCache(std::string helper, QObject* parent)
    : QObject(parent), m_helper(std::move(helper))
{}

PrinterQueryCache::~PrinterQueryCache()
{
    if (m_process) {
        // Otherwise the kill could emit finished() and call ended() during destruction.
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(CupsPrinter::DefaultTimeoutMs);
    }
}

void PrinterQueryCache::refresh()
{
    if (m_process || m_helper.empty())
        return;
    m_process = new QProcess(this);
    connect(m_process, &QProcess::finished, this, [this] { ended(true); });
    // A helper that cannot start ends the question at once.
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            ended(true);
    });
    // Set up before the start, because a start that fails at once may call ended(), which uses
    // m_deadline.
    m_deadline = new QTimer(this);
    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this, [this] { ended(false); });
    m_deadline->start(2 * PrinterQueryWaitMs);
    startPrinterQuery(*m_process, m_helper);
}

void PrinterQueryCache::ended(bool finishedInTime)
{
    // Only the first of finish, error and timeout ends a question.
    if (!m_process)
        return;
    QProcess* process = m_process;
    m_process = nullptr;
    m_deadline->stop();
    m_deadline->deleteLater();
    m_deadline = nullptr;
    process->disconnect(this);
    const bool started = process->error() != QProcess::FailedToStart;
    const PrinterQueryResult result =
        started ? printerQueryOutcome(*process, finishedInTime) : PrinterQueryResult();
    // This may run inside the process's own signal, so deletion waits for the event loop.
    process->deleteLater();
    // A helper that would not start or said nothing in its form gives no
    // answer: the next opening asks again.
    if (result.answer == PrinterQueryAnswer::Unavailable)
        m_answer.reset();
    else
        m_answer = result;
}

void PrinterQueryCache::waitForRunningQuestion()
{
    if (!m_process)
        return;
    QProcess* process = m_process;
    if (process->state() == QProcess::Starting && !process->waitForStarted(PrinterQueryWaitMs)) {
        ended(true);
        return;
    }
    // finished() ends the question from inside the wait.
    const bool done =
        process->state() == QProcess::NotRunning || process->waitForFinished(PrinterQueryWaitMs);
    // Still set when no signal has ended the question; after a wait that ran out, this kills the
    // helper and stores NoPrinter.
    if (m_process == process)
        ended(done && process->state() == QProcess::NotRunning);
}

PrinterQueryResult PrinterQueryCache::answerForOpening()
{
    if (!m_answer) {
        refresh();
        waitForRunningQuestion();
    }
    return m_answer.value_or(PrinterQueryResult());
}

PrinterQueryCache& PrinterQueryCache::program()
{
    // Becomes null when the application object deletes the cache, so a later call makes another.
    static QPointer<PrinterQueryCache> cache;
    if (!cache)
        cache = new PrinterQueryCache(printerQueryHelper(), QCoreApplication::instance());
    return *cache;
}

} // namespace norvessa
