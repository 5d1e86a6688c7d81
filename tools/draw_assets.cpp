// draw_assets: draws the program's bitmaps and icons into a folder.
//
//   draw_assets <assets dir>
//
// Every PNG is rewritten from the drawings below, so the look of the buttons,
// the title bar and the icons lives in code and can be changed and redrawn.
// Bitmaps that the controls copy pixel for pixel (button skin, bar pieces,
// button balls, background tile) are opaque 24-bit images drawn pixel by pixel;
// the icons are antialiased with an alpha channel.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

constexpr QRgb Magenta = 0xFFFF00FF; // transparent key of the button skin corners

int clampByte(double v)
{
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor(clampByte(a.red() + (b.red() - a.red()) * t),
                  clampByte(a.green() + (b.green() - a.green()) * t),
                  clampByte(a.blue() + (b.blue() - a.blue()) * t));
}

QImage opaqueImage(int w, int h, QColor fill)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

QImage alphaImage(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// ---- Button skin: 150 x 21, five 30 x 21 frames ---------------------------

struct SkinFrame {
    QColor top, mid, bottom, outline;
};

// Frame order is the button's state order: normal, focused, hover, pressed,
// disabled. Every frame differs from the others in every body pixel, so the
// state shown can be read back from a button's pixels.
const std::array<SkinFrame, 5> SkinFrames{{
    {QColor(247, 247, 247), QColor(224, 224, 224), QColor(201, 201, 201), QColor(128, 128, 128)},
    {QColor(240, 240, 240), QColor(214, 214, 214), QColor(190, 190, 190), QColor(72, 72, 72)},
    {QColor(236, 246, 255), QColor(192, 222, 250), QColor(160, 201, 242), QColor(82, 132, 192)},
    {QColor(206, 224, 246), QColor(124, 172, 226), QColor(92, 142, 206), QColor(38, 80, 150)},
    {QColor(251, 251, 251), QColor(238, 238, 238), QColor(228, 228, 228), QColor(172, 172, 172)},
}};

// Signed distance from a point to a rounded rectangle (negative inside).
double roundedRectDistance(double x, double y, double w, double h, double r)
{
    const double qx = std::abs(x - w / 2) - (w / 2 - r);
    const double qy = std::abs(y - h / 2) - (h / 2 - r);
    const double ox = std::max(qx, 0.0);
    const double oy = std::max(qy, 0.0);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - r;
}

// The glossy body: a light upper half fading to the middle shade, a sharp
// step into the lower half, which brightens a little towards the bottom.
QColor skinBody(const SkinFrame& f, int y, int h)
{
    const int half = h / 2;
    if (y <= 1)
        return mix(f.top, QColor(255, 255, 255), 0.5);
    if (y < half)
        return mix(f.top, f.mid, double(y - 1) / (half - 1));
    return mix(f.bottom, f.mid, 0.45 * double(y - half) / (h - 1 - half));
}

QImage drawButtonSkin()
{
    constexpr int fw = 30, fh = 21;
    constexpr double radius = 4.0;
    const QColor nearWhite(250, 250, 250);
    QImage image = opaqueImage(fw * 5, fh, nearWhite);
    for (int frame = 0; frame < 5; ++frame) {
        const SkinFrame& f = SkinFrames[std::size_t(frame)];
        for (int y = 0; y < fh; ++y) {
            for (int x = 0; x < fw; ++x) {
                const double sd = roundedRectDistance(x + 0.5, y + 0.5, fw, fh, radius);
                const double coverage = std::clamp(0.5 - sd, 0.0, 1.0);
                QRgb pixel;
                if (coverage <= 0.0) {
                    pixel = Magenta;
                } else {
                    // One-pixel outline band, then the body.
                    const QColor inner = sd > -1.0 ? f.outline : skinBody(f, y, fh);
                    pixel = mix(nearWhite, inner, coverage).rgb();
                }
                image.setPixel(frame * fw + x, y, pixel);
            }
        }
    }
    return image;
}

// ---- Title bar: end caps 7 x 24, middle 2 x 24 ----------------------------

constexpr int BarHeight = 24;
const QColor BarOutline(132, 132, 132);
const QColor BarBottom(189, 189, 189);

// Brushed light grey of bar row y (1..21): from 255 at the top to 206 at the
// bottom with a small fixed unevenness per row.
QColor barShade(int y)
{
    static constexpr std::array<int, 22> Jitter{0, 0, -2, 1, -1, 2, 0, -3, 1, 2,  -1,
                                                0, 3, -2, 1, -1, 0, 2, -2, 1, -1, 0};
    const double base = 255.0 - 49.0 * (y - 1) / 20.0;
    const int v = std::clamp(clampByte(base + Jitter[std::size_t(std::clamp(y, 0, 21))]), 206, 255);
    return QColor(v, v, v);
}

QColor barRow(int y)
{
    if (y == 0 || y == 22)
        return BarOutline;
    if (y >= 23)
        return BarBottom;
    return barShade(y);
}

QImage drawBarMiddle()
{
    QImage image = opaqueImage(2, BarHeight, Qt::black);
    for (int y = 0; y < BarHeight; ++y)
        for (int x = 0; x < 2; ++x)
            image.setPixel(x, y, barRow(y).rgb());
    return image;
}

// Left end cap; the outline rounds the top corner, and the pixels outside it
// are black: the window shape cuts exactly those away (4 px of row 0, 2 of
// row 1, 1 of rows 2 and 3).
QImage drawBarLeftCap()
{
    constexpr int w = 7;
    static constexpr std::array<int, 4> Cut{4, 2, 1, 1}; // black pixels per top row
    QImage image = opaqueImage(w, BarHeight, Qt::black);
    for (int y = 0; y < BarHeight; ++y) {
        const int cut = y < 4 ? Cut[std::size_t(y)] : 0;
        for (int x = 0; x < w; ++x) {
            QColor c;
            if (x < cut)
                c = Qt::black;
            else if (y == 0 || y == 22)
                c = BarOutline;
            else if (y == 23)
                c = BarBottom;
            else if (y == 1 ? x < 4 : x == cut)
                c = BarOutline; // row 1 carries the outline from x 2 to 3
            else
                c = barShade(y);
            image.setPixel(x, y, c.rgb());
        }
    }
    return image;
}

QImage drawBarRightCap()
{
    return drawBarLeftCap().mirrored(true, false);
}

// ---- Title bar buttons: 15 x 16 balls --------------------------------------

enum class Symbol { None, Bar, Plus, Cross };

// The buttons sit on the bar at top 4, so their background continues the bar.
QImage buttonBackground()
{
    QImage image = opaqueImage(15, 16, Qt::white);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 15; ++x)
            image.setPixel(x, y, barShade(4 + y).rgb());
    return image;
}

QImage drawBall(const QColor& base, bool lit, Symbol symbol)
{
    QImage image = buttonBackground();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor body = lit ? base.lighter(115) : base;
    const QPointF centre(7.5, 8.0);
    QRadialGradient gloss(QPointF(6.0, 5.5), 7.5);
    gloss.setColorAt(0.0, mix(body, Qt::white, 0.85));
    gloss.setColorAt(0.45, body);
    gloss.setColorAt(1.0, body.darker(150));
    p.setPen(QPen(body.darker(190), 1.0));
    p.setBrush(gloss);
    p.drawEllipse(centre, 6.3, 6.3);
    if (symbol != Symbol::None) {
        p.setPen(QPen(body.darker(300), 1.7, Qt::SolidLine, Qt::RoundCap));
        switch (symbol) {
        case Symbol::Bar:
            p.drawLine(QPointF(4.8, 8.0), QPointF(10.2, 8.0));
            break;
        case Symbol::Plus:
            p.drawLine(QPointF(4.8, 8.0), QPointF(10.2, 8.0));
            p.drawLine(QPointF(7.5, 5.3), QPointF(7.5, 10.7));
            break;
        case Symbol::Cross:
            p.drawLine(QPointF(5.4, 5.9), QPointF(9.6, 10.1));
            p.drawLine(QPointF(9.6, 5.9), QPointF(5.4, 10.1));
            break;
        case Symbol::None:
            break;
        }
    }
    return image;
}

QImage drawUnavailable()
{
    QImage image = buttonBackground();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 150, 150), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(7.5, 8.0), 5.8, 5.8);
    return image;
}

// ---- Background tile: 48 x 50 pinstripes -----------------------------------

QImage drawTile()
{
    static constexpr std::array<int, 5> Shades{255, 255, 247, 239, 247};
    QImage image = opaqueImage(48, 50, Qt::white);
    for (int y = 0; y < 50; ++y) {
        const int s = Shades[std::size_t(y % 5)];
        for (int x = 0; x < 48; ++x)
            image.setPixel(x, y, qRgb(s, s, s));
    }
    return image;
}

// ---- Icons ------------------------------------------------------------------

// Small icons get thicker strokes so they stay legible.
double strokeFactor(int size)
{
    return size <= 16 ? 1.9 : size <= 32 ? 1.4 : 1.0;
}

// The program icon: a derrick at the surface and the well path bending away
// below it, on a deep blue tile. Designed on a 256 grid.
QImage drawProgramIcon(int size)
{
    QImage image = alphaImage(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    const double k = strokeFactor(size);

    QLinearGradient bg(0, 0, 0, 256);
    bg.setColorAt(0, QColor(38, 112, 170));
    bg.setColorAt(1, QColor(16, 58, 112));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 44, 44);

    p.setPen(QPen(QColor(220, 236, 250), 8 * k, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(36, 78), QPointF(220, 78)); // surface
    QPainterPath derrick;
    derrick.moveTo(58, 78);
    derrick.lineTo(82, 26);
    derrick.lineTo(106, 78);
    p.setBrush(Qt::NoBrush);
    p.drawPath(derrick);

    QPainterPath well;
    well.moveTo(82, 78);
    well.lineTo(82, 118);
    well.cubicTo(82, 178, 130, 206, 198, 206);
    p.setPen(QPen(QColor(255, 174, 46), 16 * k, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(well);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 226, 120));
    p.drawEllipse(QPointF(198, 206), 14 * k, 14 * k);
    return image;
}

// Station list window: a sheet with rows of figures.
QImage drawListIcon(int size)
{
    QImage image = alphaImage(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    const double k = strokeFactor(size) / 1.4;
    p.setPen(QPen(QColor(70, 90, 120), 1.5 * k));
    p.setBrush(QColor(250, 252, 255));
    p.drawRoundedRect(QRectF(4.5, 2.5, 23, 27), 2.5, 2.5);
    p.setPen(QPen(QColor(200, 40, 40), 2.4 * k, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(8, 8), QPointF(24, 8));
    p.setPen(QPen(QColor(40, 90, 180), 2.0 * k, Qt::SolidLine, Qt::FlatCap));
    for (double y : {13.5, 18.5, 23.5})
        p.drawLine(QPointF(8, y), QPointF(24, y));
    return image;
}

// Projection view: axes on light cyan and the path seen from above.
QImage drawViewIcon(int size)
{
    QImage image = alphaImage(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    const double k = strokeFactor(size) / 1.4;
    p.setPen(QPen(QColor(60, 100, 110), 1.5 * k));
    p.setBrush(QColor(192, 255, 255));
    p.drawRoundedRect(QRectF(2.5, 2.5, 27, 27), 3, 3);
    p.setPen(QPen(QColor(80, 80, 80), 1.3 * k));
    p.drawLine(QPointF(16, 5), QPointF(16, 27));
    p.drawLine(QPointF(5, 16), QPointF(27, 16));
    QPainterPath path;
    path.moveTo(16, 16);
    path.cubicTo(18, 11, 22, 9, 25, 7);
    p.setPen(QPen(QColor(220, 30, 30), 2.4 * k, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
    return image;
}

// Help window: a question mark on a blue disc, drawn as strokes (no font).
QImage drawHelpIcon(int size)
{
    QImage image = alphaImage(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    const double k = strokeFactor(size) / 1.4;
    p.setPen(QPen(QColor(20, 70, 150), 1.2));
    p.setBrush(QColor(52, 120, 210));
    p.drawEllipse(QRectF(2, 2, 28, 28));
    QPainterPath mark;
    mark.moveTo(11.5, 12.5);
    mark.cubicTo(11.5, 6.5, 20.5, 6.5, 20.5, 12);
    mark.cubicTo(20.5, 15.5, 16, 16, 16, 19.5);
    p.setPen(QPen(Qt::white, 3.2 * k, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 24.5), 2.0 * k, 2.0 * k);
    return image;
}

bool save(const QDir& dir, const QString& name, const QImage& image)
{
    const QString path = dir.filePath(name);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "draw_assets: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s %dx%d\n", qPrintable(name), image.width(), image.height());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_assets <assets dir>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists()) {
        std::fprintf(stderr, "draw_assets: no folder %s\n", argv[1]);
        return 2;
    }

    bool ok = true;
    ok &= save(dir, QStringLiteral("button_skin.png"), drawButtonSkin());
    ok &= save(dir, QStringLiteral("title_left.png"), drawBarLeftCap());
    ok &= save(dir, QStringLiteral("title_middle.png"), drawBarMiddle());
    ok &= save(dir, QStringLiteral("title_right.png"), drawBarRightCap());
    const QColor yellow(240, 196, 40), green(70, 186, 70), red(222, 64, 52);
    ok &= save(dir, QStringLiteral("title_min.png"), drawBall(yellow, false, Symbol::None));
    ok &= save(dir, QStringLiteral("title_max.png"), drawBall(green, false, Symbol::None));
    ok &= save(dir, QStringLiteral("title_close.png"), drawBall(red, false, Symbol::None));
    ok &= save(dir, QStringLiteral("title_min_lit.png"), drawBall(yellow, true, Symbol::Bar));
    ok &= save(dir, QStringLiteral("title_max_lit.png"), drawBall(green, true, Symbol::Plus));
    ok &= save(dir, QStringLiteral("title_close_lit.png"), drawBall(red, true, Symbol::Cross));
    ok &= save(dir, QStringLiteral("title_unavailable.png"), drawUnavailable());
    ok &= save(dir, QStringLiteral("background_tile.png"), drawTile());
    for (int size : {16, 32, 48, 256})
        ok &= save(dir, QStringLiteral("norvessa_%1.png").arg(size), drawProgramIcon(size));
    for (int size : {16, 32}) {
        ok &= save(dir, QStringLiteral("window_list_%1.png").arg(size), drawListIcon(size));
        ok &= save(dir, QStringLiteral("window_view_%1.png").arg(size), drawViewIcon(size));
        ok &= save(dir, QStringLiteral("window_help_%1.png").arg(size), drawHelpIcon(size));
    }
    return ok ? 0 : 1;
}
