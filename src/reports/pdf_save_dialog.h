#pragma once

// Where to save a report as PDF: Qt's own save dialog (the same on every
// desktop, and driveable from tests), ".pdf" appended to a name that lacks
// it, and a question before an existing file is replaced.

#include <QString>

class QWidget;

namespace norvessa {

// The chosen path, or an empty string when the user cancelled or declined to
// replace the file.
QString askReportPdfPath(QWidget* owner);

// `path` ending in ".pdf" (any case), appended when missing.
QString withPdfSuffix(const QString& path);

} // namespace norvessa
