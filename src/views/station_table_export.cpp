/*
 * Formats the station table through the engine's text, HTML and CSV functions and hands the result
 * to the clipboard or to a file; neither function keeps anything between calls.
 */
#include "station_table_export.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

#include "engine/station_table.h"
#include "engine/station_table_html.h"
#include "fileio/atomic_file.h"
#include "widgets/program_dialogs.h"

namespace norvessa {

void copyStationRows(const WellData& data, const StationColumns& columns,
                     const std::vector<std::size_t>& stations)
{
    // Plain text for editors and terminals, an HTML table beside it that a
    // spreadsheet pastes straight into cells.
    auto* mime = new QMimeData;
    mime->setText(QString::fromStdString(stationTableText(data, columns, stations, '\t')));
    mime->setHtml(QString::fromStdString(stationTableHtml(data, columns, stations)));
    // The clipboard takes ownership of the mime object, so it must be complete by now and must not
    // be deleted here.
    QGuiApplication::clipboard()->setMimeData(mime);
}

bool exportStationTableCsv(QWidget* owner, const WellData& data, const StationColumns& columns)
{
    const QString path =
        askSaveFilePath(owner, QStringLiteral("导出 CSV"),
                        {QStringLiteral("CSV 文件 (*.csv)"), QStringLiteral("所有文件 (*)")},
                        QStringLiteral(".csv"));
    // An empty path means the dialog gave no name, so nothing is written and no message appears. A
    // failed write also returns false, but only after its message has been shown.
    if (path.isEmpty())
        return false;
    std::string error;
    if (!writeFileAtomically(path.toStdString(), stationTableCsv(data, columns), &error)) {
        showProgramMessage(owner, saveFailedMessage(path, QString::fromStdString(error)));
        return false;
    }
    return true;
}

} // namespace norvessa
