#pragma once

// ReportSurface: what a report page is drawn on, in twips (1440 per inch, 567
// per centimetre), origin top-left, y downward. Two destinations:
//
//   - the preview picture picPrint: a white QImage with the sheet corner as
//     origin, 15 twips a pixel times the device pixel ratio (so a page shown
//     at QT_SCALE_FACTOR=2 stays sharp);
//   - a paged device (the printer through CUPS, or a PDF): the painter's
//     origin is the device's paint rectangle (the printable area of a
//     printer, the sheet corner of a PDF without margins).
//
// Drawing goes straight to device coordinates: twips * k, with k the device
// pixels per twip. Fonts are sized so that one point is 20 twips on every
// device, and text widths are measured in the same font on the same device,
// so right-aligned columns line up at every scale. A user scale maps a
// rectangle of user units onto a rectangle of the page in twips, each axis on
// its own; the plot reports map one of the same proportions, so that a metre
// is one length on both axes.

#include "engine/plot_model.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPageLayout;

namespace norvessa {

// An A4 sheet, twips.
constexpr int A4WidthTwips = 11907;
constexpr int A4HeightTwips = 16840;

// Sheet and printable sizes of a printer, twips.
struct PageMetrics {
    double sheetWidth = A4WidthTwips;
    double sheetHeight = A4HeightTwips;
    double printableWidth = A4WidthTwips;
    double printableHeight = A4HeightTwips;
};

// An A4 sheet with no unprintable border: the page metrics when no printer is
// installed, and those of a PDF written with the sheet corner as origin.
PageMetrics a4PageMetrics();

// The page metrics of a page layout (a printer's, or a PDF's), twips.
PageMetrics pageMetricsOf(const QPageLayout& layout);

// Nearest whole number, halves to even (twips geometry of the page loop).
double roundHalfEven(double value);

enum class LineStyle { Solid, Dotted };

// Narrowest lines on paper and in a PDF, points. A device pixel of a
// 1200-dpi printer is 0.06 pt, far too thin to read, so a paged device draws
// every line at least this wide (see ReportSurface::setPrintedLineWidth):
// rules and frames at PrintedRuleWidth, the well path at PrintedPathWidth.
constexpr double PrintedRuleWidth = 0.25;
constexpr double PrintedPathWidth = 0.6;

class ReportSurface {
public:
    // The preview picture, `devicePixelRatio` image pixels per 15 twips.
    explicit ReportSurface(qreal devicePixelRatio = 1.0);
    // A paged device (printer or PDF), already set up for A4 portrait;
    // `metrics` are its page metrics. The device must outlive the surface.
    ReportSurface(QPagedPaintDevice* device, const PageMetrics& metrics);
    ~ReportSurface();
    ReportSurface(const ReportSurface&) = delete;
    ReportSurface& operator=(const ReportSurface&) = delete;

    bool isPrinter() const { return m_device != nullptr; }
    const PageMetrics& pageMetrics() const { return m_metrics; }

    // Paged devices: start the document, start a new page, end the document
    // (which sends it to the printer or finishes the file). Each returns false
    // with a reason when the device refuses.
    bool beginDocument(QString* error);
    bool newPage(QString* error);
    bool endDocument(QString* error);
    // Paged devices: only pages `first` to `last` (from 1) of the document
    // reach the device; the others are drawn into nothing. 0 and 0: every
    // page. Set before beginDocument.
    void setPrintedPages(int first, int last);

    // Preview picture only (no effect on a paged device).
    void clear();
    void setSize(double widthTwips, double heightTwips);
    double widthTwips() const { return m_widthTw; }
    double heightTwips() const { return m_heightTw; }
    // A copy of the picture as it stands, carrying the device pixel ratio.
    QImage image();
    // The picture itself, handed over without a copy; the surface is left
    // without one until the next setSize.
    QImage takeImage();
    qreal devicePixelRatio() const { return m_dpr; }

    void setFontName(const QString& name);
    void setFontSize(double points);
    void setFontBold(bool bold);
    double fontSize() const { return m_fontPoints; }
    bool fontBold() const { return m_bold; }
    QString fontName() const { return m_fontName; }

    // The current point: where the next text is written (its top-left corner)
    // and where "line to" starts. In the current units (twips or user).
    void setTextPosition(double x, double y);
    double currentX() const { return m_curX; }
    double currentY() const { return m_curY; }

    // Width of `text` in the current font, in the current horizontal units.
    double textWidth(const QString& text);
    // Height of a line of text in the current font (ascent plus descent), in
    // the current vertical units, always positive.
    double textHeight();
    // Ascent of the current font (top of a text to its baseline), in the
    // current vertical units, always positive.
    double textAscent();
    void writeText(const QString& text);
    // The printed-number form: a blank for values >= 0, the digits, a blank.
    void writeNumber(double value);

    void line(double x1, double y1, double x2, double y2);
    void line(double x1, double y1, double x2, double y2, const QColor& colour);
    void lineTo(double x, double y);
    void lineTo(double x, double y, const QColor& colour);
    void rectangle(double x, double y, double width, double height, const QColor& colour);

    void setLineStyle(LineStyle style) { m_lineStyle = style; }
    LineStyle lineStyle() const { return m_lineStyle; }
    // Pen width in pixels of the device (of the display, for the preview).
    // In the preview a line is always a whole number of image pixels wide
    // (the width times the device pixel ratio, rounded, at least 1), so that
    // rules of one width look alike under fractional display scaling.
    void setLineWidth(int pixels) { m_lineWidth = pixels < 1 ? 1 : pixels; }
    int lineWidth() const { return m_lineWidth; }
    // The narrowest a line may be on a paged device, in points: there a line
    // is the wider of lineWidth() device pixels and this. No effect on the
    // preview picture, whose lines stay lineWidth() display pixels. A fresh
    // surface has PrintedRuleWidth; the page loop sets it back to that before
    // every page, so a page routine that draws thicker lines (the well path,
    // PrintedPathWidth) only sets it for them.
    void setPrintedLineWidth(double points) { m_printedLinePoints = points > 0 ? points : 0; }
    // The pen width a line gets now, in device pixels (image pixels for the
    // preview).
    double devicePenWidth() const;

    // User coordinates mapped onto the rectangle `area` (twips): (x1, y1) at
    // its top-left corner, (x2, y2) at its bottom-right. setTwipsScale goes
    // back to twips.
    void setUserScale(double x1, double y1, double x2, double y2, const QRectF& area);
    void setTwipsScale();
    bool hasUserScale() const { return m_userScale; }

    // For a drawing of its own (the plot pages): the painter, holding the
    // current font; the next line or text of the surface sets its pen anew.
    QPainter& fontPainter();
    // The current units (twips or user) to device pixels, as the surface
    // maps them.
    PlotScale deviceScale() const;
    // Ascent of the current font in device pixels.
    double deviceAscent();

private:
    // A font of the surface with its metrics and the widths measured in it.
    // Building a QFont, resolving it and shaping a text for its width are
    // most of the cost of a page of text, and a page asks for the same few
    // fonts (and many texts twice: to fit and to align) over and over.
    struct FontEntry {
        QString name;
        double points;
        bool bold;
        QFont font;
        QFontMetricsF metrics;
        QHash<QString, qreal> widths; // device pixels
    };

    QPainter& painter();
    void endPainter();
    FontEntry& currentFont();
    void forgetFonts();
    void usePen(const QColor& colour, double width, Qt::PenStyle style);
    QPointF toDevice(double x, double y) const;
    void strokeLine(double x1, double y1, double x2, double y2, const QColor& colour);
    bool pagePrinted(int page) const;
    void drawOnDevice(bool onDevice);

    QPagedPaintDevice* m_device = nullptr;
    PageMetrics m_metrics;
    QImage m_image;
    std::unique_ptr<QPainter> m_painter;
    // While a page outside the printed pages is drawn: the device's painter
    // waits here, and m_painter draws onto m_discarded.
    std::unique_ptr<QPainter> m_parkedPainter;
    QPicture m_discarded;
    int m_firstPrinted = 0;
    int m_lastPrinted = 0;
    int m_page = 0;                // the page being drawn, from 1
    bool m_devicePageUsed = false; // a printed page is on the device already
    qreal m_dpr = 1.0;
    double m_k = 1.0 / 15; // device pixels per twip
    int m_logicalDpi = 96;
    double m_widthTw = 0;
    double m_heightTw = 0;

    QString m_fontName;
    double m_fontPoints = 10;
    bool m_bold = false;
    double m_curX = 0;
    double m_curY = 0;
    LineStyle m_lineStyle = LineStyle::Solid;
    int m_lineWidth = 1;
    double m_printedLinePoints = PrintedRuleWidth;

    std::vector<std::unique_ptr<FontEntry>> m_fonts;
    FontEntry* m_font = nullptr;              // the current font, once asked for
    const FontEntry* m_painterFont = nullptr; // the font the painter holds
    bool m_painterPenSet = false;             // the painter holds this pen:
    bool m_penIsText = false;                 // plain black for text, or a line's
    QColor m_penColour;
    double m_penWidth = 0;
    Qt::PenStyle m_penStyle = Qt::SolidLine;

    bool m_userScale = false;
    double m_ux1 = 0, m_uy1 = 0, m_sx = 1, m_sy = 1; // twips = (u - u1) * s + o
    double m_ox = 0, m_oy = 0;
};

} // namespace norvessa
