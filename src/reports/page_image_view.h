#pragma once

// One page image of the preview's strip: shows the page's picture as the page
// loop rendered it, stretched to the widget. The picture is shared, not
// copied, so a page costs one image however often it is shown.

#include <QImage>
#include <QWidget>

namespace norvessa {

class PageImageView : public QWidget {
    Q_OBJECT
public:
    explicit PageImageView(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};

} // namespace norvessa
