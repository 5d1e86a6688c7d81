// The CUPS server's queues: one CUPS-Get-Printers request over a connection
// whose waits are bounded like those of printing (CupsPrinter), and the
// default destination as libcups finds it (the user's lpoptions first).
#include "printer_list.h"

#include "cups_library.h"
#include "cups_printer.h"
#include "cups_reason.h"

#include <csignal>
#include <cstring>
#include <string>

#include <pthread.h>

namespace norvessa {

namespace {

// A server that goes away in the middle of the request would end the program
// with SIGPIPE: the signal is held back for this thread meanwhile, and one
// that arrived is taken off again, so the request just fails.
class HeldSigpipe {
public:
    HeldSigpipe()
    {
        // The set holds SIGPIPE alone. It serves first to block the signal and later to collect
        // it, while m_old remembers the caller's mask for the destructor.
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_old);
    }
    ~HeldSigpipe()
    {
        sigset_t pending;
        sigemptyset(&pending);
        // Only a SIGPIPE that the caller had not blocked beforehand is taken off here. If it was
        // blocked already, the pending one may belong to the caller and stays.
        if (sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1 &&
            sigismember(&m_old, SIGPIPE) == 0) {
            // A zero wait makes this a poll, so it returns at once. It must come before the old
            // mask is restored, since unblocking would deliver the pending signal.
            const timespec none{0, 0};
            sigtimedwait(&m_pipe, nullptr, &none);
        }
        pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
    }
    HeldSigpipe(const HeldSigpipe&) = delete;
    HeldSigpipe& operator=(const HeldSigpipe&) = delete;

private:
    sigset_t m_pipe;
    sigset_t m_old;
};

// Owns the HTTP connection and closes it on every way out of listPrinters. libcups is given this
// object's address for the timeout callback, so it must not move while the connection is open.
struct Connection {
    http_t* http = nullptr;
    bool timedOut = false;
    ~Connection()
    {
        if (http)
            cups().httpClose(http);
    }
    static int onTimeout(http_t*, void* self)
    {
        // The flag lets listPrinters tell an elapsed wait from other failures, which get the text
        // of the last CUPS error instead.
        static_cast<Connection*>(self)->timedOut = true;
        return 0; // stop waiting
    }
};

QString serverName()
{
    const char* server = cups().cupsServer();
    return QString::fromUtf8(server ? server : "");
}

QString timedOutText()
{
    // Integer division gives whole seconds: a limit of 30000 ms reads as 30.
    return QStringLiteral("打印服务（%1）%2 秒内没有应答")
        .arg(serverName())
        .arg(CupsPrinter::defaultTimeoutMs() / 1000);
}

QString lastReason()
{
    return QString::fromStdString(cupsReason(cups().cupsLastError(), cups().cupsLastErrorString()));
}

// Any value other than processing or stopped counts as idle.
PrinterState stateOf(int ippState)
{
    if (ippState == IPP_PSTATE_PROCESSING)
        return PrinterState::Printing;
    if (ippState == IPP_PSTATE_STOPPED)
        return PrinterState::Stopped;
    return PrinterState::Idle;
}

} // namespace

bool listPrinters(std::vector<PrinterEntry>* printers, QString* failure)
{
    // Failing exits go through here, so *printers stays as the caller left it.
    const auto fail = [failure](const QString& reason) {
        if (failure)
            *failure = reason;
        return false;
    };
    // Must precede any other use of cups(), whose functions come from the library loaded at run
    // time.
    if (!cups().loaded)
        return fail(QStringLiteral("无法载入打印库：") + QString::fromStdString(cups().failure));
    // Declared before the connection so that it is destroyed after it: SIGPIPE is still held back
    // while httpClose runs.
    HeldSigpipe held;
    Connection connection;
    const int timeoutMs = CupsPrinter::defaultTimeoutMs();
    connection.http = cups().httpConnect2(cups().cupsServer(), cups().ippPort(), nullptr, AF_UNSPEC,
                                          cups().cupsEncryption(), 1, timeoutMs, nullptr);
    if (!connection.http)
        return fail(QStringLiteral("无法连接打印服务（%1）：%2").arg(serverName(), lastReason()));
    cups().httpSetTimeout(connection.http, timeoutMs / 1000.0, &Connection::onTimeout, &connection);

    ipp_t* request = cups().ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    static const char* const wanted[] = {"printer-name", "printer-info", "printer-state",
                                         "printer-is-accepting-jobs"};
    cups().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4,
                         nullptr, wanted);
    // cupsDoRequest frees the request itself, so only the response is left to delete.
    ipp_t* response = cups().cupsDoRequest(connection.http, request, "/");
    // Checked before the status, so that a timeout is reported as such even if some response came
    // back.
    if (connection.timedOut) {
        if (response)
            cups().ippDelete(response);
        return fail(timedOutText());
    }
    const ipp_status_t status = cups().cupsLastError();
    std::vector<PrinterEntry> found;
    // Not-found is let through because a CUPS server without queues answers that way; the list
    // then stays empty and the result is true.
    if (!response ||
        (status > IPP_STATUS_OK_EVENTS_COMPLETE && status != IPP_STATUS_ERROR_NOT_FOUND)) {
        const QString reason = lastReason();
        if (response)
            cups().ippDelete(response);
        return fail(QStringLiteral("无法向打印服务（%1）查询打印机：%2").arg(serverName(), reason));
    }
    // One group of attributes per printer, each group ending at a separator.
    PrinterEntry entry;
    bool inPrinter = false;
    // Closes the current group and resets the entry to its defaults. Called with no group open, it
    // adds nothing; a group without a name is dropped.
    const auto finish = [&] {
        if (inPrinter && !entry.name.isEmpty())
            found.push_back(entry);
        entry = PrinterEntry();
        inPrinter = false;
    };
    for (ipp_attribute_t* a = cups().ippFirstAttribute(response); a;
         a = cups().ippNextAttribute(response)) {
        const char* name = cups().ippGetName(a);
        // A separator has no name, and the leading operation attributes carry another group tag;
        // both end up here.
        if (cups().ippGetGroupTag(a) != IPP_TAG_PRINTER || !name) {
            finish();
            continue;
        }
        inPrinter = true;
        if (std::strcmp(name, "printer-name") == 0) {
            entry.name = QString::fromUtf8(cups().ippGetString(a, 0, nullptr));
        } else if (std::strcmp(name, "printer-info") == 0) {
            entry.description = QString::fromUtf8(cups().ippGetString(a, 0, nullptr));
        } else if (std::strcmp(name, "printer-state") == 0) {
            entry.state = stateOf(cups().ippGetInteger(a, 0));
        } else if (std::strcmp(name, "printer-is-accepting-jobs") == 0) {
            entry.accepting = cups().ippGetBoolean(a, 0) != 0;
        }
    }
    // The last group may have no separator after it. With A, separator, B, the loop stores A and
    // this call stores B.
    finish();
    cups().ippDelete(response);

    // The default destination, as printing without a choice would take it.
    if (!found.empty()) {
        // Null name and instance ask for the default destination. If there is none, no entry is
        // marked and the list is still returned.
        if (cups_dest_t* dest = cups().cupsGetNamedDest(connection.http, nullptr, nullptr)) {
            const QString defaultName = QString::fromUtf8(dest->name ? dest->name : "");
            for (PrinterEntry& printer : found)
                printer.isDefault = printer.name == defaultName;
            cups().cupsFreeDests(1, dest);
        }
        // A timeout during this second query fails the whole call, although the queues were
        // already read.
        if (connection.timedOut)
            return fail(timedOutText());
    }
    if (printers)
        *printers = std::move(found);
    return true;
}

} // namespace norvessa
