// Placeholder; replaced by the real PDF writer.
#include "report_pdf.h"

namespace norvessa {

bool writeReportPdf(const WellData&, const QString&, QString* errorMessage)
{
    if (errorMessage)
        *errorMessage = QStringLiteral("reports are not available yet");
    return false;
}

} // namespace norvessa
