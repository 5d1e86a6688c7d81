#include "section_view.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "engine/number_format.h"
#include "engine/plot_design.h"
#include "engine/survey_text_normalise.h"
#include "engine/vertical_section.h"
#include "reports/print_preview.h"
#include "views/plot_legend.h"
#include "views/section_picture.h"
#include "widgets/assets.h"
#include "widgets/edge_anchors.h"
#include "widgets/program_dialogs.h"
#include "widgets/twips.h"

namespace norvessa {

namespace {

// "０".."９", "．" (and "，") as their ASCII signs; each is one UTF-16 unit
// before and after.
QString asciiDigits(const QString& text)
{
    return QString::fromStdString(fullWidthToAscii(text.toStdString()));
}

} // namespace

frmSection::frmSection(WellData& wellData, QWidget* parent) : frmSection(wellData, nullptr, parent)
{}

frmSection::frmSection(WellData& wellData, const WellDesign* design, QWidget* parent)
    : QDialog(parent), m_data(wellData), m_design(design)
{
    setObjectName(QStringLiteral("frmSection"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setUpViewWindow(this, QStringLiteral("垂直投影图显示"), viewWindowIcon(), 7350, 6720,
                    Qt::white);

    m_azimuth = defaultSectionAzimuth(m_data);

    m_plot = new PlotViewport(this);
    takeViewportControls(*this, *m_plot);
    PicSection = new SectionPicture(m_data, m_azimuth, m_plot->viewport(), m_design);
    PicSection->setObjectName(QStringLiteral("PicSection"));
    m_plot->setPicture(PicSection);
    connect(Combo1, &QComboBox::activated, this, &frmSection::refresh);

    Label2 = new QLabel(QStringLiteral("投影方位"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twipsRect(6480, 1260, 855, 255));
    Label2->setAutoFillBackground(true);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(6480, 1500, 855, 300));
    showAzimuth();
    // Full-width digits and point typed in a Chinese input method's
    // full-width mode become ASCII as they are typed, as in the survey box.
    connect(Text1, &QLineEdit::textEdited, this, [this](const QString& typed) {
        const QString ascii = asciiDigits(typed);
        if (ascii == typed)
            return;
        const int caret = Text1->cursorPosition(); // each sign is replaced by one
        Text1->setText(ascii);
        Text1->setCursorPosition(caret);
    });
    // Enter and leaving the box both end the editing.
    connect(Text1, &QLineEdit::editingFinished, this, &frmSection::takeAzimuth);

    EdgeAnchors* anchors = addPlotWindowButtons(
        this, m_plot, MyButton5, MyButton1, [this] { printReport(); },
        [this] {
            hScrollOn = m_plot->hScrollOn;
            vScrollOn = m_plot->vScrollOn;
            DrawSection();
        });
    anchors->add(Label2, EdgeAnchors::FollowRight);
    anchors->add(Text1, EdgeAnchors::FollowRight);
    Legend = addPlotLegend(this, *anchors, showsPlan(m_design));
}

frmSection::~frmSection()
{
    // Destroying a dialog hides it, and hiding moves the focus out of a box
    // that holds it: the box's signals must not reach this window, which is
    // no longer whole by then.
    Combo1->disconnect(this);
    Text1->disconnect(this);
}

void frmSection::ApplyZoom()
{
    m_plot->applyZoom();
    hScrollOn = m_plot->hScrollOn;
    vScrollOn = m_plot->vScrollOn;
}

void frmSection::DrawSection()
{
    PicSection->drawSection();
}

void frmSection::refresh()
{
    ApplyZoom();
    DrawSection();
}

void frmSection::showAzimuth()
{
    Text1->setText(QString::fromStdString(formatFixed2(m_azimuth)));
}

bool frmSection::takeAzimuth()
{
    // The message box takes the focus from the box, which ends the editing
    // once more; that second call has nothing to do.
    if (m_takingAzimuth)
        return false;
    m_takingAzimuth = true;
    const QByteArray typed = asciiDigits(Text1->text()).toUtf8();
    const std::optional<double> azimuth =
        parseSectionAzimuth(std::string_view(typed.constData(), std::size_t(typed.size())));
    if (!azimuth) {
        showAzimuth();
        showProgramMessage(this, SectionAzimuthMessage);
        m_takingAzimuth = false;
        return false;
    }
    if (*azimuth != m_azimuth) {
        m_azimuth = *azimuth;
        DrawSection();
    }
    m_takingAzimuth = false;
    return true;
}

bool frmSection::event(QEvent* e)
{
    if (m_activation.rebuildOn(this, e->type()))
        refresh();
    return QDialog::event(e);
}

void frmSection::printReport()
{
    // The box may still hold an azimuth being typed: take it first, and
    // print nothing on one that is refused.
    if (!takeAzimuth())
        return;
    m_data.reportMode = 2;
    m_data.sectionAzimuth = m_azimuth;
    {
        yl preview(m_data, this, m_design);
        preview.exec();
    }
    m_activation.markFresh();
    refresh();
}

} // namespace norvessa
