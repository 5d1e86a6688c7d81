#pragma once

// The reference of the report benchmarks: the data table's pages drawn the
// plain way, with QPainter calls written out here (no report surface, no page
// routine of the program). It draws what the program's table page shows for
// a survey whose values all fit their columns (no facts line, a short well
// number): the title, the method and date line on page 1, the heading band,
// the rows and the rules, at the layout's centimetre positions.
//
// Device coordinates are twips times `pixelsPerTwip`; a point is 20 twips,
// so a font of P points at the printed size gets P * scale * 20 * k pixels.

#include <QDate>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace plainref {

struct Row {
    double values[11]; // md, incl, azi, segment, east, north, displacement,
                       // closure azimuth, projected displacement, tvd, dogleg/25 m
};

struct Table {
    QString wellNo;
    std::vector<Row> rows;
};

struct Device {
    double pixelsPerTwip; // 1/15 on the preview picture, 1200/1440 in the PDF
    double logicalDpi;    // of the paint device
    double scale;         // 0.8 at "100%", 1.2 at "200%", 1 on paper
    double minLinePixels; // a line's width: 1 pixel, or 0.25 pt on paper
};

// The margin frame of the preview of an A4 sheet with no unprintable border,
// twips at the scale: 1 cm margins.
struct Frame {
    double left, top, width, height;
};

inline QString twoDecimals(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", v);
    QString s = QString::fromLatin1(text);
    return s == QLatin1String("-0.00") ? QStringLiteral("0.00") : s;
}

class Painter {
public:
    Painter(QPainter& p, const Device& d) : m_p(p), m_d(d) {}

    double cm(double v) const { return v * 567 * m_d.scale; } // twips
    QPointF at(double xTw, double yTw) const
    {
        return {xTw * m_d.pixelsPerTwip, yTw * m_d.pixelsPerTwip};
    }

    void font(double points, bool bold)
    {
        QFont f(QStringLiteral("AR PL UKai CN"));
        f.setPointSizeF(points * m_d.scale * 20 * m_d.pixelsPerTwip * 72.0 / m_d.logicalDpi);
        f.setBold(bold);
        m_p.setFont(f);
        m_metrics = QFontMetricsF(f, m_p.device());
        m_points = points;
        m_bold = bold;
    }
    double width(const QString& s) const
    {
        return m_metrics.horizontalAdvance(s) / m_d.pixelsPerTwip;
    }
    double ascent() const { return m_metrics.ascent() / m_d.pixelsPerTwip; }
    // Sets `points` unless it is set already.
    void size(double points)
    {
        if (m_points != points || m_bold)
            font(points, false);
    }
    // Sets the largest size up to `points` at which `s` is at most `room`
    // twips wide (shrunk in proportion, then by half a percent at a time),
    // and returns it; `w` receives the width of `s` at that size.
    double fit(const QString& s, double points, double room, double& w)
    {
        size(points);
        w = width(s);
        if (w <= room)
            return points;
        double shrunk = points * room / w;
        for (int attempt = 0; attempt < 12; ++attempt) {
            font(shrunk, false);
            w = width(s);
            if (w <= room)
                return shrunk;
            shrunk *= std::min(0.995, room / w);
        }
        font(shrunk, false);
        w = width(s);
        return shrunk;
    }
    // Writes `s` at the size set by fit(), on the baseline of the 10 pt
    // line whose top is `yTw`; a smaller size goes back to 10 pt after it.
    void fitted(double xTw, double yTw, const QString& s, double size, double bodyAscent)
    {
        if (size < 10)
            yTw += bodyAscent - ascent();
        text(xTw, yTw, s);
        if (size != 10)
            font(10, false);
    }

    void text(double xTw, double yTw, const QString& s)
    {
        const QPointF p = at(xTw, yTw);
        m_p.drawText(QPointF(p.x(), p.y() + m_metrics.ascent()), s);
    }
    void pen(const QColor& c, Qt::PenStyle style)
    {
        QPen pen(c, m_d.minLinePixels);
        pen.setStyle(style);
        pen.setCapStyle(Qt::FlatCap);
        m_p.setPen(pen);
    }
    void line(double x1, double y1, double x2, double y2) { m_p.drawLine(at(x1, y1), at(x2, y2)); }

private:
    QPainter& m_p;
    Device m_d;
    QFontMetricsF m_metrics{QFont()};
    double m_points = 0;
    bool m_bold = false;
};

struct Column {
    const char* h1;
    double x1;
    const char* h2;
    double x2;
    double right;
};

inline const Column Columns[12] = {
    {"序", 3.35, "号", 3.35, 3.55},          {"测深", 4.0, "(米)", 4.05, 4.97},
    {"井斜", 5.2, "(度)", 5.2, 6.02},        {"方位", 6.3, "(度)", 6.35, 7.25},
    {"段长", 7.6, "(米)", 7.65, 8.65},       {"东西", 9.15, "(米)", 9.2, 10.07},
    {"南北", 10.45, "(米)", 10.5, 11.65},    {"位移", 11.8, "(米)", 11.85, 12.92},
    {"闭合", 13.1, "方位(度)", 13.1, 14.25}, {"投影", 14.5, "位移(米)", 14.5, 15.82},
    {"垂深", 16.1, "(米)", 16.1, 17.17},     {"狗  腿", 17.2, "°/25m", 17.2, 18.25},
};
inline const double Rules[13] = {3.05,  3.7,  5.05,  6.1,  7.45,  8.75, 10.15,
                                 11.75, 13.0, 14.45, 15.9, 17.25, 18.35};

// Page `page` (from 1) of `pageCount`; the frame (preview only) first.
inline void drawPage(QPainter& qp, const Device& d, const Table& t, int page, int pageCount,
                     const Frame* frame)
{
    Painter p(qp, d);
    if (frame) {
        p.pen(QColor(0xC0, 0xC0, 0xC0), Qt::DotLine);
        const double l = frame->left, tp = frame->top, r = l + frame->width, b = tp + frame->height;
        p.line(l, tp, r, tp);
        p.line(r, tp, r, b);
        p.line(r, b, l, b);
        p.line(l, b, l, tp);
    }
    // Texts and rules in black, one pen for the rest of the page.
    p.pen(Qt::black, Qt::SolidLine);
    // Title, 14 pt bold, centred over the table's rules.
    const QString title = t.wellNo + QStringLiteral("  井 身 轨 迹 数 据 表(第") +
                          QString::number(page) + QStringLiteral("页)");
    p.font(14, true);
    p.text(p.cm(3.05) + (p.cm(15.3) - p.width(title)) / 2, p.cm(2.3), title);
    p.font(10, false);
    if (page == 1) {
        p.text(p.cm(3.5), p.cm(3.1), QStringLiteral("计算方法: 曲率半径法 "));
        p.text(p.cm(8.5), p.cm(3.1),
               QStringLiteral("打印日期: ") +
                   QDate::currentDate().toString(QStringLiteral("yyyy/M/d")));
    }
    p.line(p.cm(3.05), p.cm(4.4), p.cm(18.35), p.cm(4.4));

    const int first = (page - 1) * 40;
    const int rows = std::clamp(int(t.rows.size()) - first, 0, 40);
    if (rows > 0) {
        // Headings stay inside their rules: 0.05 cm clear of them, or half of
        // what the column leaves when that is less (the dogleg's 1.1 cm);
        // lines that share an x are placed by the wider one.
        // A heading too wide for its rules is drawn smaller, 0.08 cm clear of
        // both and centred.
        const double bodyAscent = p.ascent();
        for (int c = 0; c < 12; ++c) {
            const Column& col = Columns[c];
            const QString h1 = QString::fromUtf8(col.h1), h2 = QString::fromUtf8(col.h2);
            const double left = p.cm(Rules[c]), right = p.cm(Rules[c + 1]);
            // 0.01 cm for a heading spread by blanks ("狗  腿"), else 0.05.
            const auto room = [&](const QString& h) {
                return right - left - 2 * p.cm(h.contains(QLatin1Char(' ')) ? 0.01 : 0.05);
            };
            double w1 = 0, w2 = 0;
            double s1 = p.fit(h1, 10, room(h1), w1);
            double s2 = p.fit(h2, 10, room(h2), w2);
            // One drawn smaller keeps 0.08 cm from both rules, centred.
            if (s1 < 10)
                s1 = p.fit(h1, 10, right - left - 2 * p.cm(0.08), w1);
            if (s2 < 10)
                s2 = p.fit(h2, 10, right - left - 2 * p.cm(0.08), w2);
            const bool shrunk = s1 < 10 || s2 < 10;
            const auto placed = [&](double x, double w) {
                const double gap =
                    std::max(p.cm(0.01), std::min(p.cm(0.05), (right - left - w) / 2));
                x = std::min(x, right - gap - w);
                return std::max(x, left + gap);
            };
            const bool shared = col.x1 == col.x2;
            const auto at = [&](double x, double w) {
                return shrunk ? left + (right - left - w) / 2 : placed(x, w);
            };
            p.size(s1);
            p.fitted(at(p.cm(col.x1), shared ? std::max(w1, w2) : w1), p.cm(3.65), h1, s1,
                     bodyAscent);
            p.size(s2);
            p.fitted(at(p.cm(col.x2), shared ? std::max(w1, w2) : w2), p.cm(4.0), h2, s2,
                     bodyAscent);
        }
    }
    p.line(p.cm(3.05), p.cm(3.6), p.cm(18.35), p.cm(3.6));
    // Values right-aligned at R; one too wide for the room from its left
    // rule (0.03 cm clear) to R is drawn smaller.
    const double bodyAscent = p.ascent();
    for (int j = 0; j < rows; ++j) {
        const Row& row = t.rows[std::size_t(first + j)];
        const double y = p.cm(4.4 + 0.4 * j);
        const QString n = QString::number(first + j + 1);
        double w = 0;
        const double nSize = p.fit(n, 10, p.cm(3.55) - p.cm(3.05 + 0.03), w);
        p.fitted(p.cm(3.55) - p.width(QLatin1Char(' ') + n), y,
                 QLatin1Char(' ') + n + QLatin1Char(' '), nSize, bodyAscent);
        for (int c = 0; c < 11; ++c) {
            const QString s = twoDecimals(row.values[c]);
            const double right = p.cm(Columns[c + 1].right);
            const double size = p.fit(s, 10, right - p.cm(Rules[c + 1] + 0.03), w);
            p.fitted(right - w, y, s, size, bodyAscent);
        }
    }
    const int last = page == pageCount ? rows : 40;
    for (int j = 0; j <= last; ++j)
        p.line(p.cm(3.05), p.cm(4.4 + 0.4 * j), p.cm(18.35), p.cm(4.4 + 0.4 * j));
    for (double x : Rules)
        p.line(p.cm(x), p.cm(3.6), p.cm(x), p.cm(4.0 + 0.4 * (last + 1)));
}

inline int pageCountOf(const Table& t)
{
    return t.rows.empty() ? 1 : int((t.rows.size() + 39) / 40);
}

} // namespace plainref
