#pragma once

// The save dialog of every command that writes a file (the well file, the CSV
// export, the PDF of a report), and the checks between the chosen name and the
// write: the name completed with its extension, a double quote refused, a
// target the writer would refuse turned down, and an existing file replaced
// only when the user says so.

#include <functional>

#include <QFileDialog>
#include <QString>

#include "file_name_quote.h"

class QWidget;

namespace norvessa {

// Qt's own widget dialog in save mode that never asks about existing files
// itself (the program asks about the completed name, in its own words) and
// does not accept a typed name holding a double quote: the dialog reads such
// a text as a list of quoted names and would hand back another file than the
// one typed (`new"victim.txt` names "victim.txt"). It says so and stays open.
class SaveFileDialog final : public QFileDialog {
    Q_OBJECT
public:
    SaveFileDialog(QWidget* owner, const QString& title, const QStringList& nameFilters,
                   const QString& startFolder);

    // Puts `name` into the file name box, selected when the dialog shows, so
    // that typing replaces it.
    void proposeFileName(const QString& name);

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_selectProposal = false;
};

// Shows `dialog` and returns the path to write: the chosen name passed through
// `complete` (which appends the extension), checked before anything is written.
// A target the atomic writer would refuse (a folder, a FIFO, a device, a
// read-only file) gets "无法保存文件：<path>" and the writer's reason; an
// existing file (or link) gets the question "<name> 已存在。\n要替换它吗？"
// with No as the default. Empty when the dialog is cancelled, the target is
// refused or the answer is No.
QString runSaveFileDialog(SaveFileDialog& dialog,
                          const std::function<QString(const QString&)>& complete);

} // namespace norvessa
