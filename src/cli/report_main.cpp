// norvessa-report: the report writer of norvessa-compute --report (see
// report_runner.h). It reads one request on standard input, recomputes the
// survey and writes the chosen report as an A4 PDF. Its messages are
// norvessa-compute's: Qt's own warnings (a missing XDG_RUNTIME_DIR under cron
// or ssh, font notes) are no business of the tool's caller and are dropped.
#include <cstdio>
#include <optional>
#include <string>

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <unistd.h>

#include "engine/computation.h"
#include "engine/facts_computation.h"
#include "engine/well_design.h"
#include "fileio/atomic_file.h"
#include "fileio/file_reading.h"
#include "input.h"
#include "report_fonts.h"
#include "report_request.h"
#include "reports/report_pdf.h"
#include "widgets/fonts.h"

using namespace norvessa;

namespace {

int fail(const std::string& message)
{
    std::fprintf(stderr, "norvessa-compute: %s\n", message.c_str());
    return 2;
}

void dropQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // A fatal message ends the process: say why before it does.
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "norvessa-compute: %s\n", message.toLocal8Bit().constData());
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The request holds at most the survey and well number of one input.
    FileReadResult in = readBounded(STDIN_FILENO, 4 * cli::MaxInputBytes);
    const std::optional<cli::ReportRequest> request =
        in.ok() ? cli::decodeReportRequest(in.bytes) : std::nullopt;
    if (!request) {
        return fail("the report writer received no valid request");
    }
    std::string().swap(in.bytes);

    WellData data;
    data.method = request->method;
    data.doglegBase = request->doglegBase;
    data.surveyDate = request->surveyDate;
    data.operatorName = request->operatorName;
    CalculationState state;
    if (computeWithFacts(data, state, request->surveyText, request->wellNo, request->facts)
            .outcome != Outcome::Completed) {
        return fail("the report writer cannot compute the survey it received");
    }
    data.reportMode = request->reportMode;
    data.sectionAzimuth = request->sectionAzimuth;
    // The plan from the well's tie-on, as norvessa-compute computed it.
    WellDesign design;
    design.planText = request->planText;
    design.targets = request->targets;
    if (!design.planText.empty() &&
        !readPlan(design.planText, correctedTieOn(data.facts).value_or(TieOn{}), design.plan).ok) {
        return fail("the report writer cannot compute the plan it received");
    }

    // The target again, right before the pages are rendered (norvessa-compute
    // has checked it too): the reason in the tool's English.
    const WriteRefusal refusal = writeRefusalOf(request->pdfPath);
    if (refusal != WriteRefusal::None) {
        return fail("cannot write " + request->pdfPath + ": " + refusalReasonInEnglish(refusal));
    }

    qInstallMessageHandler(dropQtMessages);
    // Pages need no screen: whatever platform the caller's environment names
    // (xcb without a display aborts), the writer paints offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    cli::prepareReportFonts();
    // Nor do arguments choose it ("-platform xcb"): Qt sees the name only.
    int qtArgc = argc > 0 ? 1 : 0;
    char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    QGuiApplication app(qtArgc, qtArgv);
    installFontSubstitutions();
    std::string noFonts;
    if (!cli::reportFontsUsable(noFonts)) {
        return fail(noFonts);
    }
    QString message;
    if (!writeReportPdf(data, QString::fromStdString(request->pdfPath), &message, {},
                        design.empty() ? nullptr : &design)) {
        return fail("cannot write " + request->pdfPath +
                    (message.isEmpty() ? std::string() : ": " + message.toStdString()));
    }
    return 0;
}
