#pragma once

// Opening a well file dropped from a file manager onto the main window. The
// filter is installed on the window and on every control that takes drops of
// its own (the text boxes would otherwise insert the file's name as text), and
// hands the first local file of a drop to `open`.

#include <QObject>
#include <QString>

#include <functional>

class QMimeData;
class QWidget;

namespace norvessa {

class WellFileDropFilter final : public QObject {
public:
    WellFileDropFilter(QWidget* window, std::function<void(const QString&)> open);

    // The local file a drop carries (its first URL, when that is a local
    // file), or an empty text.
    static QString droppedFile(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString&)> m_open;
};

} // namespace norvessa
