#pragma once

// The default printer through libcups, with every wait on the server bounded:
// a server that is gone is found at once, one that does not answer within the
// timeout is given up. Every step of a job is checked, so a print either went
// to the queue or the caller has CUPS's own words for why it did not.
//
//     CupsPrinter printer;
//     if (!printer.openDefault(&reason)) ...   // none, no server, not accepting
//     printer.beginJob(title, &reason);        // Create-Job + Send-Document
//     printer.write(pdfBytes, &reason);
//     printer.finishJob(&reason);              // the queue took the job
//
// Reasons are plain text: the printer's name where there is one and what the
// server said, in Chinese for the common causes (cups_reason.h), else in the
// server's words (cupsLastErrorString or the printer's state message).

#include <string>
#include <string_view>

typedef struct _http_s http_t;
typedef struct cups_dest_s cups_dest_t;
typedef struct _cups_dinfo_s cups_dinfo_t;

namespace norvessa {

// Sheet and printable area of the printer's A4 media, hundredths of a
// millimetre (CUPS's unit).
struct CupsMedia {
    int width = 21000;
    int length = 29700;
    int left = 0, right = 0, top = 0, bottom = 0;
};

class CupsPrinter {
public:
    // Longest wait for the server, for connecting and for each answer: 3 s,
    // or the whole seconds from 1 to 60 that NORVESSA_PRINT_TIMEOUT says
    // (the tests' CUPS server takes a shorter one).
    static constexpr int DefaultTimeoutMs = 3000;
    static int defaultTimeoutMs();

    // A timeout of 0 takes defaultTimeoutMs().
    explicit CupsPrinter(int timeoutMs = 0);
    ~CupsPrinter();
    CupsPrinter(const CupsPrinter&) = delete;
    CupsPrinter& operator=(const CupsPrinter&) = delete;

    // Connects to the server and looks up the default destination. False
    // with the reason when there is no server, no default destination, or
    // (with `mustAccept`) it does not accept jobs.
    bool openDefault(std::string* reason, bool mustAccept = true);
    // The same for the destination `name` (the default when empty).
    bool open(const std::string& name, std::string* reason, bool mustAccept = true);
    const std::string& name() const { return m_name; }
    bool accepting() const { return m_accepting; }
    // The destination's A4 media; false (and `media` unchanged) when the
    // server does not say.
    bool a4Media(CupsMedia* media);

    // A job of one PDF document: created and its document started, the
    // bytes written, the document finished. Each returns false with the
    // reason when the server refuses or goes away; the job is then cancelled
    // where the server still answers.
    // `copies` collated copies of the pages in `pageRanges` ("2-3"; every
    // page when empty), both done by the server.
    bool beginJob(const std::string& title, std::string* reason, int copies = 1,
                  const std::string& pageRanges = std::string());
    bool write(std::string_view bytes, std::string* reason);
    bool finishJob(std::string* reason);
    int jobId() const { return m_jobId; }

private:
    bool fail(std::string* reason, const std::string& text);
    std::string serverWords() const;
    void cancelJob();
    static int onTimeout(http_t* http, void* self);

    int m_timeoutMs;
    http_t* m_http = nullptr;
    cups_dest_t* m_dest = nullptr;
    cups_dinfo_t* m_info = nullptr;
    std::string m_name;
    bool m_accepting = false;
    bool m_timedOut = false;
    int m_jobId = 0;
    bool m_documentOpen = false;
};

} // namespace norvessa
