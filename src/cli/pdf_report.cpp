/*
 * Writes a computed well's report as a PDF inside a Qt application that lives only for the call,
 * after settling the platform and the fonts.
 */
#include "pdf_report.h"

#include <QGuiApplication>
#include <QString>

#include "reports/report_pdf.h"
#include "widgets/fonts.h"

namespace norvessa::cli {

bool writePdf(int& argc, char** argv, const WellData& data, const std::string& path,
              std::string& error)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Qt picks its platform while this is constructed, so the variable has to be set before.
    QGuiApplication app(argc, argv);
    installFontSubstitutions();
    QString message;
    if (!writeReportPdf(data, QString::fromStdString(path), &message)) {
        error = message.isEmpty() ? "cannot write " + path : message.toStdString();
        return false;
    }
    return true;
}

} // namespace norvessa::cli
