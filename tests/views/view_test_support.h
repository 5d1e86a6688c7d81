#pragma once

// Helpers shared by the view tests: wells filled by hand, pixels of a plot
// picture, and answering a modal window from inside the event loop that shows
// it (modal_answers.h).

#include <cmath>
#include <functional>
#include <vector>

#include <QAbstractItemView>
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QTest>

#include "../support/modal_answers.h"
#include "engine/well_data.h"

namespace norvessa::test {

struct Station {
    double md, incl, azi, tvd, north, east;
};

// A well as a completed computation leaves it: stations, results, extents
// (which always include the wellhead).
inline WellData wellOf(const std::vector<Station>& stations)
{
    WellData well;
    well.stationCount = static_cast<int>(stations.size());
    sizeResults(well);
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const Station& s = stations[i];
        well.md.push_back(s.md);
        well.incl.push_back(s.incl);
        well.azi.push_back(s.azi);
        well.tvd[i] = s.tvd;
        well.north[i] = s.north;
        well.east[i] = s.east;
        well.maxNorth = std::max(well.maxNorth, s.north);
        well.minNorth = std::min(well.minNorth, s.north);
        well.maxEast = std::max(well.maxEast, s.east);
        well.minEast = std::min(well.minEast, s.east);
    }
    return well;
}

// Strongly red pixels of a picture: the axes of the projection plot and its
// report; the data table report has none.
inline int redPixels(const QImage& image)
{
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    return red;
}

// Pixels of `color` whose centres lie between `inner` and `outer` pixels
// from `p` (device pixels of the picture).
inline int pixelsInRing(const QImage& image, const QPointF& p, double inner, double outer,
                        const QColor& color)
{
    int n = 0;
    const int r = static_cast<int>(std::ceil(outer));
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const int x = static_cast<int>(std::floor(p.x())) + dx;
            const int y = static_cast<int>(std::floor(p.y())) + dy;
            if (!image.rect().contains(x, y))
                continue;
            const double d = std::hypot(x + 0.5 - p.x(), y + 0.5 - p.y());
            if (d >= inner && d <= outer && image.pixelColor(x, y) == color)
                ++n;
        }
    return n;
}

// Text pixels of a plot picture: darker than the silver grid in every
// channel (the axes are red, the circles blue, the background light cyan;
// anti-aliased glyphs are grey).
inline bool isInk(const QColor& c)
{
    return c.red() < 160 && c.green() < 160 && c.blue() < 160;
}

inline int inkIn(const QImage& image, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.rect().contains(x, y) && isInk(image.pixelColor(x, y));
    return n;
}

// Text pixels on the picture's outermost rows and columns, where a label cut
// by the edge would leave them.
inline int inkOnBorder(const QImage& image)
{
    const int w = image.width();
    const int h = image.height();
    int n = 0;
    for (int x = 0; x < w; ++x)
        n += isInk(image.pixelColor(x, 0)) + isInk(image.pixelColor(x, h - 1));
    for (int y = 1; y + 1 < h; ++y)
        n += isInk(image.pixelColor(0, y)) + isInk(image.pixelColor(w - 1, y));
    return n;
}

// A pick from a zoom combo's list, as the user makes it.
inline void pickZoomEntry(QComboBox* combo, const QString& entry)
{
    const int row = combo->findText(entry);
    QVERIFY(row >= 0);
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    const QRect item = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(combo->currentText(), entry);
}

} // namespace norvessa::test
