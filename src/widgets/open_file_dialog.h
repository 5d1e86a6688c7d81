#pragma once

// The open dialog of the program: Qt's own widget dialog for one existing
// file, which does not accept a typed name holding a double quote (it would
// open another file than the one typed, see file_name_quote.h).

#include <QFileDialog>

namespace norvessa {

class OpenFileDialog final : public QFileDialog {
    Q_OBJECT
public:
    explicit OpenFileDialog(QWidget* owner);

    void accept() override;
};

} // namespace norvessa
