#pragma once

// Form3: the help window.

#include <QDialog>

namespace norvessa {

class Form3 : public QDialog {
    Q_OBJECT
public:
    explicit Form3(QWidget* parent = nullptr);
};

} // namespace norvessa
