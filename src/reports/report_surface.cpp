// The report surface over QPainter: twips (or a user scale) mapped straight
// to device pixels, fonts sized at 20 twips a point on every device.
#include "report_surface.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPen>

#include "engine/number_format.h"

namespace norvessa {

namespace {

constexpr double TwipsPerPoint = 20.0;
constexpr double TwipsPerInch = 1440.0;
constexpr double TwipsPerPixel = 15.0;

} // namespace

PageMetrics a4PageMetrics()
{
    return PageMetrics{};
}

PageMetrics pageMetricsOf(const QPageLayout& layout)
{
    const QRectF sheet = layout.fullRectPoints();
    const QRectF printable = layout.paintRectPoints();
    PageMetrics m;
    m.sheetWidth = std::round(sheet.width() * TwipsPerPoint);
    m.sheetHeight = std::round(sheet.height() * TwipsPerPoint);
    m.printableWidth = std::round(printable.width() * TwipsPerPoint);
    m.printableHeight = std::round(printable.height() * TwipsPerPoint);
    return m;
}

double roundHalfEven(double value)
{
    // nearbyint rounds in the current rounding mode, which is to-nearest-even
    // unless someone changed it; be explicit about halves anyway.
    const double f = std::floor(value);
    const double diff = value - f;
    if (diff > 0.5)
        return f + 1;
    if (diff < 0.5)
        return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

ReportSurface::ReportSurface(qreal devicePixelRatio)
    : m_dpr(devicePixelRatio > 0 ? devicePixelRatio : 1.0), m_k(m_dpr / TwipsPerPixel)
{
    setSize(TwipsPerPixel, TwipsPerPixel);
}

ReportSurface::ReportSurface(QPagedPaintDevice* device, const PageMetrics& metrics)
    : m_device(device), m_metrics(metrics)
{
    m_k = device->logicalDpiX() / TwipsPerInch;
    m_logicalDpi = device->logicalDpiY();
    m_widthTw = metrics.printableWidth;
    m_heightTw = metrics.printableHeight;
}

ReportSurface::~ReportSurface()
{
    endPainter();
}

QPainter& ReportSurface::painter()
{
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>();
        if (!m_device)
            m_painter->begin(&m_image);
        m_painter->setRenderHint(QPainter::TextAntialiasing, true);
        m_painterFont = nullptr;
        m_painterPenSet = false;
    }
    return *m_painter;
}

void ReportSurface::endPainter()
{
    drawOnDevice(true);
    if (m_painter && m_painter->isActive())
        m_painter->end();
    m_painter.reset();
    m_painterFont = nullptr;
    m_painterPenSet = false;
}

bool ReportSurface::beginDocument(QString* error)
{
    if (!m_device)
        return true;
    endPainter();
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_device)) {
        m_painter.reset();
        if (error)
            *error = QStringLiteral("无法开始打印");
        return false;
    }
    m_painter->setRenderHint(QPainter::TextAntialiasing, true);
    m_painterFont = nullptr;
    m_painterPenSet = false;
    m_page = 1;
    m_devicePageUsed = false;
    drawOnDevice(pagePrinted(1));
    // The device's resolution is only final once painting has begun; fonts
    // sized for the old one are of no use.
    m_k = m_device->logicalDpiX() / TwipsPerInch;
    m_logicalDpi = m_device->logicalDpiY();
    forgetFonts();
    return true;
}

void ReportSurface::setPrintedPages(int first, int last)
{
    const bool all = first <= 0 || last <= 0;
    m_firstPrinted = all ? 0 : first;
    m_lastPrinted = all ? 0 : last;
}

bool ReportSurface::pagePrinted(int page) const
{
    return m_firstPrinted == 0 || (page >= m_firstPrinted && page <= m_lastPrinted);
}

void ReportSurface::drawOnDevice(bool onDevice)
{
    if (onDevice == !m_parkedPainter)
        return;
    if (onDevice) {
        if (m_painter && m_painter->isActive())
            m_painter->end();
        m_painter = std::move(m_parkedPainter);
    } else {
        m_parkedPainter = std::move(m_painter);
        m_discarded = QPicture();
        m_painter = std::make_unique<QPainter>(&m_discarded);
        m_painter->setRenderHint(QPainter::TextAntialiasing, true);
    }
    // The painter in use holds neither the surface's font nor its pen.
    m_painterFont = nullptr;
    m_painterPenSet = false;
}

bool ReportSurface::newPage(QString* error)
{
    if (!m_device)
        return true;
    if (pagePrinted(m_page))
        m_devicePageUsed = true;
    ++m_page;
    drawOnDevice(pagePrinted(m_page));
    // The first printed page is the device's first page, already begun.
    if (!pagePrinted(m_page) || !m_devicePageUsed)
        return true;
    if (!m_device->newPage()) {
        if (error)
            *error = QStringLiteral("无法开始新的一页");
        return false;
    }
    return true;
}

bool ReportSurface::endDocument(QString* error)
{
    if (!m_device)
        return true;
    drawOnDevice(true);
    const bool ok = !m_painter || !m_painter->isActive() || m_painter->end();
    m_painter.reset();
    if (!ok && error)
        *error = QStringLiteral("无法完成打印");
    return ok;
}

void ReportSurface::clear()
{
    if (m_device)
        return;
    endPainter();
    m_image.fill(Qt::white);
}

void ReportSurface::setSize(double widthTwips, double heightTwips)
{
    if (m_device)
        return;
    m_widthTw = widthTwips;
    m_heightTw = heightTwips;
    const int w = std::max(1, int(std::lround(widthTwips * m_k)));
    const int h = std::max(1, int(std::lround(heightTwips * m_k)));
    if (m_image.width() == w && m_image.height() == h)
        return;
    endPainter();
    m_image = QImage(w, h, QImage::Format_RGB32);
    // 96 dpi, so that point sizes below need only the twips factor.
    m_image.setDotsPerMeterX(3780);
    m_image.setDotsPerMeterY(3780);
    m_image.fill(Qt::white);
    if (m_logicalDpi != m_image.logicalDpiY()) {
        m_logicalDpi = m_image.logicalDpiY();
        forgetFonts();
    }
}

QImage ReportSurface::image()
{
    endPainter();
    QImage copy = m_image.copy();
    copy.setDevicePixelRatio(m_dpr);
    return copy;
}

QImage ReportSurface::takeImage()
{
    endPainter();
    QImage taken = std::move(m_image);
    m_image = QImage();
    taken.setDevicePixelRatio(m_dpr);
    return taken;
}

void ReportSurface::setFontName(const QString& name)
{
    if (name != m_fontName)
        m_font = nullptr;
    m_fontName = name;
}
void ReportSurface::setFontSize(double points)
{
    if (points != m_fontPoints)
        m_font = nullptr;
    m_fontPoints = points;
}
void ReportSurface::setFontBold(bool bold)
{
    if (bold != m_bold)
        m_font = nullptr;
    m_bold = bold;
}

ReportSurface::FontEntry& ReportSurface::currentFont()
{
    if (m_font)
        return *m_font;
    for (const auto& entry : m_fonts) {
        if (entry->points == m_fontPoints && entry->bold == m_bold && entry->name == m_fontName) {
            m_font = entry.get();
            return *m_font;
        }
    }
    // Fitted texts bring sizes of their own; a page needs only a handful of
    // the others again.
    constexpr std::size_t MaxFonts = 32;
    if (m_fonts.size() >= MaxFonts)
        forgetFonts();
    QFont font(m_fontName);
    // One point is 20 twips, i.e. 20 * k device pixels; the painter turns a
    // point size into pixels with the device's logical dpi.
    const double pointSize = m_fontPoints * TwipsPerPoint * m_k * 72.0 / m_logicalDpi;
    font.setPointSizeF(pointSize > 0.01 ? pointSize : 0.01);
    font.setBold(m_bold);
    QPaintDevice* device = m_device ? static_cast<QPaintDevice*>(m_device) : &m_image;
    const QFontMetricsF metrics(font, device);
    m_fonts.push_back(std::unique_ptr<FontEntry>(
        new FontEntry{m_fontName, m_fontPoints, m_bold, font, metrics, {}}));
    m_font = m_fonts.back().get();
    return *m_font;
}

void ReportSurface::forgetFonts()
{
    m_fonts.clear();
    m_font = nullptr;
    m_painterFont = nullptr;
}

void ReportSurface::usePen(const QColor& colour, double width, Qt::PenStyle style)
{
    if (m_painterPenSet && !m_penIsText && m_penColour == colour && m_penWidth == width &&
        m_penStyle == style)
        return;
    QPen pen(colour, width);
    pen.setStyle(style);
    pen.setCapStyle(Qt::FlatCap);
    painter().setPen(pen);
    m_painterPenSet = true;
    m_penIsText = false;
    m_penColour = colour;
    m_penWidth = width;
    m_penStyle = style;
}

void ReportSurface::setTextPosition(double x, double y)
{
    m_curX = x;
    m_curY = y;
}

QPointF ReportSurface::toDevice(double x, double y) const
{
    if (m_userScale) {
        x = (x - m_ux1) * m_sx + m_ox;
        y = (y - m_uy1) * m_sy + m_oy;
    }
    return {x * m_k, y * m_k};
}

double ReportSurface::textWidth(const QString& text)
{
    FontEntry& font = currentFont();
    auto found = font.widths.constFind(text);
    if (found == font.widths.constEnd()) {
        // A page measures many texts once and others (headings, titles,
        // every value it aligns) again; the numbers of a long survey are
        // many but bounded by the page count.
        constexpr qsizetype MaxWidths = 4096;
        if (font.widths.size() >= MaxWidths)
            font.widths.clear();
        found = font.widths.insert(text, font.metrics.horizontalAdvance(text));
    }
    const double twips = found.value() / m_k;
    return m_userScale ? twips / m_sx : twips;
}

double ReportSurface::textHeight()
{
    const QFontMetricsF& metrics = currentFont().metrics;
    const double twips = (metrics.ascent() + metrics.descent()) / m_k;
    return m_userScale ? twips / std::abs(m_sy) : twips;
}

double ReportSurface::textAscent()
{
    const double twips = currentFont().metrics.ascent() / m_k;
    return m_userScale ? twips / std::abs(m_sy) : twips;
}

void ReportSurface::writeText(const QString& text)
{
    QPainter& p = painter();
    const FontEntry& font = currentFont();
    if (m_painterFont != &font) {
        p.setFont(font.font);
        m_painterFont = &font;
    }
    // Text is drawn with a plain black pen (the painter's pen colours text).
    if (!m_painterPenSet || !m_penIsText) {
        p.setPen(QPen(Qt::black));
        m_painterPenSet = true;
        m_penIsText = true;
    }
    const QPointF topLeft = toDevice(m_curX, m_curY);
    p.drawText(QPointF(topLeft.x(), topLeft.y() + font.metrics.ascent()), text);
}

QPainter& ReportSurface::fontPainter()
{
    QPainter& p = painter();
    const FontEntry& font = currentFont();
    if (m_painterFont != &font) {
        p.setFont(font.font);
        m_painterFont = &font;
    }
    m_painterPenSet = false;
    return p;
}

PlotScale ReportSurface::deviceScale() const
{
    PlotScale scale;
    if (m_userScale) {
        scale.originX = m_ux1;
        scale.originY = m_uy1;
        scale.scaleX = m_sx;
        scale.scaleY = m_sy;
        scale.offsetX = m_ox;
        scale.offsetY = m_oy;
    }
    scale.pixels = m_k;
    return scale;
}

double ReportSurface::deviceAscent()
{
    return currentFont().metrics.ascent();
}

void ReportSurface::writeNumber(double value)
{
    writeText(QString::fromStdString(formatPrinted(value)));
}

void ReportSurface::strokeLine(double x1, double y1, double x2, double y2, const QColor& colour)
{
    usePen(colour, devicePenWidth(),
           m_lineStyle == LineStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
    painter().drawLine(toDevice(x1, y1), toDevice(x2, y2));
    m_curX = x2;
    m_curY = y2;
}

double ReportSurface::devicePenWidth() const
{
    if (m_device) {
        // One point is 20 twips, 20 * k device pixels.
        const double minimum = m_printedLinePoints * TwipsPerPoint * m_k;
        return std::max<double>(m_lineWidth, minimum);
    }
    // The preview's pixels are display pixels: a 1-pixel line stays one
    // display pixel wide at any device pixel ratio, and a whole number of
    // image pixels (an aliased 1.25-pixel pen comes out 1 or 2 pixels wide
    // depending on where the line falls).
    return std::max(1.0, std::round(m_lineWidth * m_dpr));
}

void ReportSurface::line(double x1, double y1, double x2, double y2)
{
    strokeLine(x1, y1, x2, y2, Qt::black);
}

void ReportSurface::line(double x1, double y1, double x2, double y2, const QColor& colour)
{
    strokeLine(x1, y1, x2, y2, colour);
}

void ReportSurface::lineTo(double x, double y)
{
    strokeLine(m_curX, m_curY, x, y, Qt::black);
}

void ReportSurface::lineTo(double x, double y, const QColor& colour)
{
    strokeLine(m_curX, m_curY, x, y, colour);
}

void ReportSurface::rectangle(double x, double y, double width, double height, const QColor& colour)
{
    const double savedX = m_curX;
    const double savedY = m_curY;
    strokeLine(x, y, x + width, y, colour);
    strokeLine(x + width, y, x + width, y + height, colour);
    strokeLine(x + width, y + height, x, y + height, colour);
    strokeLine(x, y + height, x, y, colour);
    m_curX = savedX;
    m_curY = savedY;
}

void ReportSurface::setUserScale(double x1, double y1, double x2, double y2, const QRectF& area)
{
    // A degenerate rectangle would divide by zero; keep twips then.
    if (x2 == x1 || y2 == y1 || !std::isfinite(x1) || !std::isfinite(x2) || !std::isfinite(y1) ||
        !std::isfinite(y2) || !(area.width() > 0) || !(area.height() > 0)) {
        setTwipsScale();
        return;
    }
    m_userScale = true;
    m_ux1 = x1;
    m_uy1 = y1;
    m_sx = area.width() / (x2 - x1);
    m_sy = area.height() / (y2 - y1);
    m_ox = area.left();
    m_oy = area.top();
}

void ReportSurface::setTwipsScale()
{
    m_userScale = false;
}

} // namespace norvessa
