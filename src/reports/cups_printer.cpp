/*
 * Sends one PDF document at a time to a CUPS queue and turns each failure into readable words. The
 * order is open, then beginJob, then write as often as needed, then finishJob; the connection, the
 * destination and its details are kept in the object and reused. A flag set by the timeout
 * callback decides both the message and whether the server is contacted again to cancel. The state
 * of the job is held in its id and the open-document flag, which the destructor uses to cancel a
 * job left unfinished. Public steps that talk to the server hold a SigpipeBlock meanwhile.
 */
#include "cups_printer.h"

#include "cups_library.h"
#include "cups_reason.h"
#include "widgets/system_reasons.h"

#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>

#include <pthread.h>

namespace norvessa {

namespace {

// A server that goes away while a request is being written would end the
// program with SIGPIPE: while libcups talks to it, the signal is held back
// for this thread and one that arrived is taken off again, so the write just
// fails and the step reports it.
class SigpipeBlock {
public:
    // Adds SIGPIPE to the thread's blocked signals and remembers the previous mask for the
    // destructor.
    SigpipeBlock()
    {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, &m_old);
    }
    ~SigpipeBlock()
    {
        sigset_t pending;
        sigemptyset(&pending);
        // A pending signal is taken off only if SIGPIPE was not blocked beforehand; if it was, the
        // signal may belong to the surrounding code and is left pending.
        if (sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1 &&
            sigismember(&m_old, SIGPIPE) == 0) {
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            const timespec none{0, 0};
            // The zero timeout makes this return at once. It must run before the mask is restored,
            // or the pending signal would be delivered at that moment.
            sigtimedwait(&pipe, nullptr, &none);
        }
        pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
    }
    SigpipeBlock(const SigpipeBlock&) = delete;
    SigpipeBlock& operator=(const SigpipeBlock&) = delete;

private:
    sigset_t m_old;
};

// Used both for asking the sheet's size and for the job's option, so the layout and the print name
// the same media.
const char* const A4Media = "iso_a4_210x297mm";

// The successful statuses form a range, so a request accepted with some attributes ignored or
// substituted passes too.
bool ippOk(ipp_status_t status)
{
    return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

std::string serverName()
{
    // The function pointers may be null when loading failed, so the name stays empty then.
    if (!cups().loaded)
        return "";
    const char* server = cups().cupsServer();
    return server ? server : "";
}

} // namespace

int CupsPrinter::defaultTimeoutMs()
{
    const char* text = std::getenv("NORVESSA_PRINT_TIMEOUT");
    if (text == nullptr)
        return DefaultTimeoutMs;
    // Only a whole number in range counts; anything else leaves the default.
    const char* end = text + std::strlen(text);
    int seconds = 0;
    const auto [stop, error] = std::from_chars(text, end, seconds);
    // The whole text must be consumed: "5" gives 5000 ms, while "5s", "0", "61" and an empty value
    // give the default 3000.
    if (error != std::errc() || stop != end || seconds < 1 || seconds > 60)
        return DefaultTimeoutMs;
    return seconds * 1000;
}

CupsPrinter::CupsPrinter(int timeoutMs)
    : m_timeoutMs(timeoutMs > 0 ? timeoutMs : defaultTimeoutMs())
{}

// Cancelling comes first because it needs the connection and the destination, and the connection
// is closed last. A finished job has no open document and is left in the queue.
CupsPrinter::~CupsPrinter()
{
    SigpipeBlock block;
    if (m_jobId > 0 && m_documentOpen)
        cancelJob();
    if (m_info)
        cups().cupsFreeDestInfo(m_info);
    if (m_dest)
        cups().cupsFreeDests(1, m_dest);
    if (m_http)
        cups().httpClose(m_http);
}

// Called by libcups with the object that open() registered. The flag makes serverWords name the
// timeout and cancelJob leave the server alone.
int CupsPrinter::onTimeout(http_t*, void* self)
{
    // 0: stop waiting.
    static_cast<CupsPrinter*>(self)->m_timedOut = true;
    return 0;
}

// Returns false in every case, so a failing step can report and leave in one statement; `reason`
// may be null.
bool CupsPrinter::fail(std::string* reason, const std::string& text)
{
    if (reason)
        *reason = text;
    return false;
}

// A timeout outranks CUPS's last error, and a library that did not load has no last error to ask
// for. Call it before any further libcups request, which could replace that error.
std::string CupsPrinter::serverWords() const
{
    if (m_timedOut)
        return "打印服务（" + serverName() + "）" + std::to_string(m_timeoutMs / 1000) +
               " 秒内没有应答";
    if (!cups().loaded)
        return cups().failure;
    return cupsReason(cups().cupsLastError(), cups().cupsLastErrorString());
}

bool CupsPrinter::openDefault(std::string* reason, bool mustAccept)
{
    return open(std::string(), reason, mustAccept);
}

// The connection and the destination are set up on the first success and kept, so a later call
// reuses them and only asks for the printer's state again.
bool CupsPrinter::open(const std::string& name, std::string* reason, bool mustAccept)
{
    if (!cups().loaded)
        return fail(reason, "无法载入打印库：" + cups().failure);
    SigpipeBlock block;
    // Cleared at the start of a step so that an earlier timeout is not blamed for a new failure.
    m_timedOut = false;
    if (!m_http) {
        // The connection attempt takes its limit in milliseconds; the waits after it are bounded
        // by the callback set below, in seconds.
        m_http = cups().httpConnect2(cups().cupsServer(), cups().ippPort(), nullptr, AF_UNSPEC,
                                     cups().cupsEncryption(), 1, m_timeoutMs, nullptr);
        if (!m_http)
            return fail(reason, "无法连接打印服务（" + serverName() + "）：" + serverWords());
        // libcups keeps `this` for the callback, so the object must stay at its address while the
        // connection lives; that is one reason copying is ruled out.
        cups().httpSetTimeout(m_http, m_timeoutMs / 1000.0, &CupsPrinter::onTimeout, this);
    }
    if (!m_dest) {
        // A null name asks libcups for the default destination.
        m_dest = cups().cupsGetNamedDest(m_http, name.empty() ? nullptr : name.c_str(), nullptr);
        if (!m_dest) {
            if (m_timedOut)
                return fail(reason, serverWords());
            if (!name.empty())
                return fail(reason, "打印机 " + name + "：" + serverWords());
            return fail(reason, "没有默认打印机：" + serverWords());
        }
        m_name = m_dest->name ? m_dest->name : "";
    }

    // The printer's state as it is now, with the words it gives for it.
    ipp_t* request = cups().ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    char uri[1024];
    // Points into the options of `m_dest`, so it is not freed here. Only when the option is absent
    // is a local address assembled in `uri`.
    const char* supported =
        cups().cupsGetOption("printer-uri-supported", m_dest->num_options, m_dest->options);
    if (!supported)
        cups().httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                                0, "/printers/%s", m_name.c_str());
    cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                        supported ? supported : uri);
    static const char* const wanted[] = {"printer-is-accepting-jobs", "printer-state-message",
                                         "printer-state-reasons"};
    cups().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3,
                         nullptr, wanted);
    // cupsDoRequest frees the request itself, whether it succeeds or not, so only the response
    // needs deleting.
    ipp_t* response = cups().cupsDoRequest(m_http, request, "/");
    // A response can arrive and still carry an error status, so both are tested and the refused
    // response is released.
    if (!response || !ippOk(cups().cupsLastError())) {
        if (response)
            cups().ippDelete(response);
        return fail(reason, "打印机 " + m_name + "：" + serverWords());
    }
    ipp_attribute_t* acceptingAttr =
        cups().ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    // A missing attribute counts as not accepting.
    m_accepting = acceptingAttr && cups().ippGetBoolean(acceptingAttr, 0);
    // The printer's message is preferred, then its first state reason. The text is copied into
    // `words` because ippGetString points into the response, which is deleted before the words are
    // used.
    std::string words;
    if (ipp_attribute_t* message =
            cups().ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
        if (const char* text = cups().ippGetString(message, 0, nullptr))
            words = text;
    if (words.empty())
        if (ipp_attribute_t* reasons =
                cups().ippFindAttribute(response, "printer-state-reasons", IPP_TAG_KEYWORD))
            if (const char* text = cups().ippGetString(reasons, 0, nullptr))
                words = text;
    cups().ippDelete(response);
    // Without `mustAccept` the call succeeds all the same, and the caller can ask accepting().
    if (mustAccept && !m_accepting)
        return fail(reason, "打印机 " + m_name + " 不接受打印作业：" +
                                (words.empty() ? std::string("printer-is-accepting-jobs false")
                                               : reasonInChinese(words)));
    return true;
}

bool CupsPrinter::a4Media(CupsMedia* media)
{
    if (!m_http || !m_dest)
        return false;
    SigpipeBlock block;
    // Fetched once and kept; beginJob uses the same details, and the destructor frees them.
    if (!m_info)
        m_info = cups().cupsCopyDestInfo(m_http, m_dest);
    if (!m_info)
        return false;
    cups_size_t size;
    if (!cups().cupsGetDestMediaByName(m_http, m_dest, m_info, A4Media, CUPS_MEDIA_FLAGS_DEFAULT,
                                       &size))
        return false;
    // Sizes that are not positive are refused before `media` is touched, so its defaults survive.
    if (size.width <= 0 || size.length <= 0)
        return false;
    media->width = size.width;
    media->length = size.length;
    media->left = size.left;
    media->right = size.right;
    media->top = size.top;
    media->bottom = size.bottom;
    return true;
}

bool CupsPrinter::beginJob(const std::string& title, std::string* reason, int copies,
                           const std::string& pageRanges)
{
    if (!m_http || !m_dest)
        return fail(reason, "没有默认打印机");
    SigpipeBlock block;
    m_timedOut = false;
    if (!m_info)
        m_info = cups().cupsCopyDestInfo(m_http, m_dest);
    if (!m_info)
        return fail(reason, "打印机 " + m_name + "：" + serverWords());

    // The pages are A4, drawn at their printed size.
    cups_option_t* options = nullptr;
    // cupsAddOption returns the new count and may move the array, so both are carried from call to
    // call. Two copies with a page range give 1 for the media, 3 after copies and collate, and 4
    // at the end.
    int optionCount = cups().cupsAddOption("media", A4Media, 0, &options);
    // Copies of the whole document in turn (1 2 3, 1 2 3), not of each page.
    if (copies > 1) {
        optionCount =
            cups().cupsAddOption("copies", std::to_string(copies).c_str(), optionCount, &options);
        optionCount = cups().cupsAddOption("collate", "true", optionCount, &options);
    }
    if (!pageRanges.empty())
        optionCount =
            cups().cupsAddOption("page-ranges", pageRanges.c_str(), optionCount, &options);
    const ipp_status_t created = cups().cupsCreateDestJob(m_http, m_dest, m_info, &m_jobId,
                                                          title.c_str(), optionCount, options);
    // Success needs a positive job id as well as a good status. The id is reset so that no later
    // step tries to cancel a job that was never made.
    if (!ippOk(created) || m_jobId <= 0) {
        cups().cupsFreeOptions(optionCount, options);
        m_jobId = 0;
        return fail(reason, "打印机 " + m_name + " 没有接受打印作业：" + serverWords());
    }
    // The closing 1 marks this as the job's last document. HTTP_STATUS_CONTINUE means the server
    // is ready for the bytes.
    const http_status_t started = cups().cupsStartDestDocument(
        m_http, m_dest, m_info, m_jobId, title.c_str(), CUPS_FORMAT_PDF, 0, nullptr, 1);
    cups().cupsFreeOptions(optionCount, options);
    if (started != HTTP_STATUS_CONTINUE) {
        // The words are taken before cancelJob, whose own request would overwrite CUPS's last
        // error.
        const std::string words = serverWords();
        cancelJob();
        return fail(reason, "打印机 " + m_name + " 没有接受打印作业：" + words);
    }
    // From here write and finishJob are allowed, and the destructor cancels the job unless it is
    // finished.
    m_documentOpen = true;
    return true;
}

// May be called repeatedly with successive pieces of the document. After a failure the job is
// closed, so further calls fail at once without contacting the server.
bool CupsPrinter::write(std::string_view bytes, std::string* reason)
{
    if (!m_documentOpen)
        return fail(reason, "打印机 " + m_name + "：没有打开的打印作业");
    SigpipeBlock block;
    m_timedOut = false;
    if (cups().cupsWriteRequestData(m_http, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) {
        const std::string words = serverWords();
        cancelJob();
        return fail(reason, "打印机 " + m_name + " 没有收到打印作业：" + words);
    }
    return true;
}

bool CupsPrinter::finishJob(std::string* reason)
{
    if (!m_documentOpen)
        return fail(reason, "打印机 " + m_name + "：没有打开的打印作业");
    SigpipeBlock block;
    m_timedOut = false;
    const ipp_status_t status = cups().cupsFinishDestDocument(m_http, m_dest, m_info);
    // Cleared before the status is judged: the document is over either way. On success the job id
    // stays, so jobId() still answers.
    m_documentOpen = false;
    if (!ippOk(status)) {
        const std::string words = serverWords();
        cancelJob();
        return fail(reason, "打印机 " + m_name + " 没有接受打印作业：" + words);
    }
    return true;
}

// Callers already hold the SigpipeBlock. With no job, this does no more than close the document
// flag.
void CupsPrinter::cancelJob()
{
    m_documentOpen = false;
    if (m_jobId <= 0 || !m_http || !m_dest)
        return;
    // A job left half sent would wait in the queue for ever; a server that
    // is gone has no job to cancel, and its failure here is not the news.
    if (!m_timedOut) {
        // Discards what is left of an unread answer so that the cancel request can use the same
        // connection. After a timeout both calls are skipped, as they could wait for the full
        // limit again.
        cups().httpFlush(m_http);
        cups().cupsCancelDestJob(m_http, m_dest, m_jobId);
    }
    // Forgotten even when no cancel was sent, so the job is not cancelled a second time.
    m_jobId = 0;
}

} // namespace norvessa
