#pragma once

// yl: the print preview window of the report chosen by WellData::reportMode.
// It lays out every page of the report as one column (the strip frameA, 100
// twips between pages) at one of four scales, and renders with the page loop
// into the hidden picture picPrint only the pages in view and those next to
// them: each such page is a page image imgView(n); a page that scrolls far
// out of view is dropped, and drawn again when it comes back. A report of
// thousands of pages thus opens, scrolls and changes scale as fast as one of
// a few. The window jumps to a page, prints the report at the printed size on
// the default printer and saves it as a PDF file.
//
// The scroll bars run 0 to 10000 over the strip's whole travel: from its
// first edge at the window's edge to its far edge at the edge of the area
// the bars leave visible. A strip that the window holds whole stays where
// CenterPages put it. Whenever the program moves the strip (a page choice, a
// new scale) the bars follow it.
//
// Geometry is kept in twips; the widgets stand at twipsToPixels of it.
// Window: 9105 x 7155 twips outside when it opens; the page area under the
// menu row is what the strip is centred in. The window can be resized and
// maximised: the page area takes the room, the bars keep to its right and
// bottom edges and the rules above hold at every size. A click in a bar's
// trough, PageUp and PageDown move the strip by what the window shows of it;
// the arrow keys move it as the bars' arrows do, Home and End to the ends,
// the wheel (Shift: sideways) as over a bar.

#include "page_loop.h"
#include "report_surface.h"

#include "engine/well_data.h"
#include "engine/well_design.h"

#include <QDialog>
#include <QRectF>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QProgressDialog;
class QMenuBar;
class QScrollBar;
class QWheelEvent;
class QWidget;

namespace norvessa {

class PageImageView;

// Where the preview keeps, from one opening to the next, whether it was
// maximised when it closed. The program gives it its settings store once
// (yl::setStateStore); without one every opening starts at its own size.
struct PreviewStateStore {
    std::function<bool()> wasMaximised;
    std::function<void(bool)> keepMaximised;
};

class yl : public QDialog {
    Q_OBJECT
public:
    // `design`: the well's plan and targets, which the pages' survey facts
    // name; it must outlive the window.
    explicit yl(WellData& wellData, QWidget* parent = nullptr, const WellDesign* design = nullptr);
    ~yl() override;

    // The store every later preview reads and keeps its maximised state in.
    static void setStateStore(PreviewStateStore store);

    // Outer size of the window and the nominal frame around its client, twips.
    static constexpr int OuterWidthTwips = 9105;
    static constexpr int OuterHeightTwips = 7155;

    // Margins of the preview's margin frame, twips.
    std::int32_t glngLeftMargin = 567;
    std::int32_t glngTopMargin = 567;
    std::int32_t glngRightMargin = 567;
    std::int32_t glngBottomMargin = 567;
    // While true every change of scale renders all pages again.
    bool blnRePrint = true;

    // The page loop of this window: renders into picPrint (keeping every page
    // as a page image) or prints onto a paged device.
    bool PrintResult(ReportSurface& dest, std::int32_t& zoom, std::int32_t& ddd,
                     QString* error = nullptr, const PageProgress& progress = {});
    // The two page routines, reading mlngPageCount.
    void sj(ReportSurface& dest, double& hj, std::int32_t& i);
    void sp(ReportSurface& dest, double& hj, std::int32_t& i);
    // Sets up the two scroll bars.
    void tupian();

    // State, for tests and callers.
    std::int32_t zoomValue() const { return mlngZoom; }
    std::int32_t renderZoom() const { return mlngRenderZoom; }
    std::int32_t pageCount() const { return mlngPageCount; }
    // The pages of the strip: the report's page count.
    std::int32_t imageCount() const { return mlngImageCount; }
    // The strip's rectangle inside the page area, twips.
    QRectF stripRectTwips() const { return m_strip; }
    // Page n (from 1) inside the strip, twips.
    QRectF pageImageRectTwips(std::int32_t n) const;
    // The page image of page n while the window holds it (the page is in
    // view or next to it), else nullptr.
    PageImageView* imgView(std::int32_t n) const;
    // The page image's picture as rendered; null while the page is not held.
    QImage pageImage(std::int32_t n) const;
    // The pages the window holds an image of, in page order.
    std::vector<std::int32_t> heldPages() const;
    // Inner size of the window (the page area under the menu row), twips.
    double innerWidthTwips() const;
    double innerHeightTwips() const;
    // The page area less the scroll bars that show: what of the strip can be
    // seen, twips. A bar shows only when there is something to scroll its
    // way.
    double visibleWidthTwips() const;
    double visibleHeightTwips() const;
    // A report of more pages than this shows how far printing or saving it
    // has come, "正在打印第 N 页，共 M 页" ("正在存为PDF…" for a PDF), and
    // the windows keep painting meanwhile.
    static constexpr std::int32_t ProgressFromPages = 50;

    // Page metrics the preview renders with (the default printer's, or an A4
    // sheet without unprintable border when there is no printer).
    const PageMetrics& printerMetrics() const { return m_printerMetrics; }
    bool hasDefaultPrinter() const { return m_hasPrinter; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RefreshPages();
    void CenterPages();
    void ShowPage(std::int32_t n);
    void chooseZoom(std::int32_t value);
    void choosePage();
    void printReport();
    void savePdf();
    void keepPage(std::int32_t page, std::int32_t pageCount, const QImage& image);
    PageImageView* createPageImage(std::int32_t page);
    void dropPageImage(std::int32_t page);
    // The pages whose images the window should hold: those within `reach`
    // times the visible height above and below what it shows.
    std::pair<std::int32_t, std::int32_t> pagesNearView(double reach) const;
    void showPagesInView();
    void placeStrip();
    void layOutWindow();
    void setPageSteps();
    void keepStripInView();
    void scrollByWheel(QWheelEvent* event);
    void onVScroll(int value);
    void onHScroll(int value);
    // Whether the vertical and the horizontal bar show.
    std::pair<bool, bool> barsNeeded() const;
    // How far the bars move the strip: 0 when the window holds it whole.
    double verticalTravel() const;
    double horizontalTravel() const;
    void followStripWithBars();
    void showMessage(const QString& text);
    // The progress of a print or PDF of a long report, shown in `dialog`;
    // nothing for a short one.
    PageProgress progressShown(std::unique_ptr<QProgressDialog>& dialog, const QString& doing);

    WellData& m_data;
    const WellDesign* m_design = nullptr;

    QMenuBar* m_menuBar = nullptr;
    QAction* k75 = nullptr;
    QAction* k100 = nullptr;
    QAction* k150 = nullptr;
    QAction* k200 = nullptr;
    QAction* xz = nullptr;
    QAction* print = nullptr;
    QAction* savePdfAction = nullptr;
    QAction* exit1 = nullptr;

    QWidget* m_pageArea = nullptr;
    QWidget* frameA = nullptr;
    std::vector<PageImageView*> m_imgView; // imgView(1..n); nullptr where not held
    QScrollBar* VScroll1 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    ReportSurface picPrint;

    std::int32_t mlngZoom = 80;
    std::int32_t mlngRenderZoom = 80;
    std::int32_t mlngPageCount = 0;
    std::int32_t mlngImageCount = 0;

    QRectF m_strip; // twips, inside the page area
    std::vector<QRectF> m_pageRects;
    PageMetrics m_printerMetrics;
    bool m_hasPrinter = false;
    bool m_centred = false;
    double m_wheelPendingV = 0; // scroll units of the wheel not yet applied
    double m_wheelPendingH = 0;
};

} // namespace norvessa
