/*
 * Builds a dialog that looks up one depth in the well and fills a column of read-only boxes with
 * the point found there. The constructor first settles which rows exist and in what order, then
 * sizes the window from that list, and creates the boxes last, storing them in readouts and
 * addedReadouts. A query runs from the typed text through parseDepth and pointAtMd or pointAtTvd
 * to showPoint; either refusal empties the boxes before its message. The well and its plan are
 * held by reference, while the added columns and the projection azimuth are settled once, at
 * construction.
 */
#include "query_window.h"

#include <algorithm>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "engine/depth_unit.h"
#include "engine/number_format.h"
#include "engine/plan_deviation.h"
#include "engine/query_texts.h"
#include "engine/survey_text_normalise.h"
#include "engine/vertical_section.h"
#include "views/view_window.h"
#include "widgets/assets.h"
#include "widgets/my_button.h"
#include "widgets/program_dialogs.h"
#include "widgets/twips.h"

namespace norvessa {

namespace {

// The design of a well without one.
const WellDesign& noDesign()
{
    // The window keeps a reference to the plan inside this design, so the object must outlast the
    // constructor call; a static one does.
    static const WellDesign none;
    return none;
}

} // namespace

frmQuery::frmQuery(const WellData& wellData, QWidget* parent)
    : frmQuery(wellData, noDesign(), parent)
{}

frmQuery::frmQuery(const WellData& wellData, const WellDesign& design, QWidget* parent)
    : QDialog(parent), m_data(wellData), m_plan(design.plan)
{
    setObjectName(QStringLiteral("frmQuery"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    const DepthUnit unit = m_data.facts.unit;
    // The order of this list is also the index order of addedReadouts, which showPoint relies on.
    addedColumns = addedStationColumns(m_data, !m_plan.empty());
    const int added = static_cast<int>(addedColumns.size());
    m_sectionAzimuth = defaultSectionAzimuth(m_data);

    // The readouts' rows top to bottom: each caption with its box.
    const auto length = [unit](const char* name) {
        return QString::fromStdString(lengthHeading(name, unit));
    };
    const QString captions[ReadoutCount] = {length("井深"),
                                            QStringLiteral("井斜(度)"),
                                            QStringLiteral("方位(度)"),
                                            length("垂深"),
                                            length("南北"),
                                            length("东西"),
                                            length("位移"),
                                            QStringLiteral("闭合方位(度)"),
                                            length("视平移"),
                                            QStringLiteral("类型")};
    // `box` is the address of the member pointer to fill, since the line edits do not exist until
    // the rows have been counted and measured.
    struct Row {
        QString caption;
        QLineEdit** box;
    };
    std::vector<Row> rows;
    // Sized before the rows take addresses of its elements: resizing it later would leave those
    // addresses dangling when the boxes are stored.
    addedReadouts.assign(addedColumns.size(), nullptr);
    // Adds one standard row, then those columns of `after` that this well has, in the order of
    // addedColumns rather than of `after`.
    const auto addRows = [&](std::size_t readout, const std::vector<AddedColumn>& after) {
        rows.push_back({captions[readout], &readouts[readout]});
        for (std::size_t j = 0; j < addedColumns.size(); ++j)
            if (std::find(after.begin(), after.end(), addedColumns[j]) != after.end())
                rows.push_back({QString::fromStdString(
                                    addedColumnHeading(addedColumns[j], unit, m_data.doglegBase)),
                                &addedReadouts[j]});
    };
    for (std::size_t n = 0; n < std::size_t(ReadoutCount); ++n) {
        // The cases are indexes into `captions`: 2 is 方位, 3 is 垂深 and 8 is 视平移. A new kind of
        // added column must be named in one of these lists, or its entry in addedReadouts stays
        // null and showPoint writes through it.
        switch (n) {
        case 2:
            addRows(n, {AddedColumn::CorrectedAzimuth});
            break;
        case 3:
            addRows(n, {AddedColumn::SubseaTvd});
            break;
        case 8:
            addRows(n, {AddedColumn::Build, AddedColumn::Turn, AddedColumn::PlanMd,
                        AddedColumn::ToPlan, AddedColumn::HighSide, AddedColumn::RightSide});
            break;
        default:
            addRows(n, {});
        }
    }

    // The boxes stand right of the widest caption.
    int widest = 0;
    for (const Row& row : rows)
        widest = std::max(widest, fontMetrics().horizontalAdvance(row.caption));
    const int labelWidth = std::max(twipsToPixels(1335), widest + 4);
    // The boxes move right by as much as the labels grew beyond 1335 twips, so the gap between the
    // two stays as designed.
    const int boxLeft = twipsToPixels(1680) + labelWidth - twipsToPixels(1335);
    const int widthTwips =
        std::max(4560, (boxLeft + twipsToPixels(1455) + twipsToPixels(240)) * TwipsPerPixel);
    // Each added row pushes what stands below the rows down by one row pitch. With three added,
    // the last of 13 rows starts at 1020 + 12 * 345 = 5160 and ends at 5460, and Label2 moves from
    // 4500 to 5535, still below it.
    const int moreTwips = 345 * added;
    setUpViewWindow(this, QStringLiteral("查询"), listWindowIcon(), widthTwips, 5280 + moreTwips,
                    QColor(192, 255, 255));

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems({QStringLiteral("井深"), QStringLiteral("垂深")});
    Combo1->setGeometry(twipsRect(240, 480, 855, 300));
    Combo1->setAccessibleName(QStringLiteral("深度类型"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(1200, 480, 1455, 300));
    Text1->setAccessibleName(QStringLiteral("深度"));
    auto* unitLabel = new QLabel(QString::fromStdString(depthUnitName(unit)), this);
    const QRect unitPlace = twipsRect(2700, 510, 255, 255);
    unitLabel->setGeometry(unitPlace.left(), unitPlace.top(),
                           std::max(unitPlace.width(), unitLabel->sizeHint().width()),
                           unitPlace.height());
    MyButton1 = makeCommandButton(this, QStringLiteral("MyButton1"), QStringLiteral("查询"),
                                  twipsRect(3120, 465, 1095, 330), QColor(255, 0, 0));

    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int top = 1020 + int(r) * 345;
        auto* label = new QLabel(rows[r].caption, this);
        label->setObjectName(QStringLiteral("Label1_%1").arg(r));
        const QRect place = twipsRect(240, top + 30, 1335, 255);
        label->setGeometry(place.left(), place.top(), labelWidth, place.height());
        QLineEdit* box = new QLineEdit(this);
        // Numbering starts at Text2 because Text1 is the depth box. The names follow the row's
        // position, not its meaning: 垂深 is Text5 without added rows and Text6 when 方位(修正) stands
        // above it.
        box->setObjectName(QStringLiteral("Text%1").arg(r + 2));
        const QRect boxPlace = twipsRect(1680, top, 1455, 300);
        box->setGeometry(boxLeft, boxPlace.top(), boxPlace.width(), boxPlace.height());
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        label->setBuddy(box);
        box->setAccessibleName(label->text());
        *rows[r].box = box;
    }
    Label2 = new QLabel(QStringLiteral("视平移投影方位: ") +
                            QString::fromStdString(formatFixed2(m_sectionAzimuth)) +
                            QStringLiteral("度"),
                        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twipsRect(240, 4500 + moreTwips, 2895, 255));

    MyButton2 = makeCommandButton(this, QStringLiteral("MyButton2"), QStringLiteral("退出"),
                                  twipsRect(widthTwips - 1260, 4680 + moreTwips, 915, 375),
                                  QColor(0, 0, 255));
    createDefaultSkinPicture(this, twipsRect(0, 0, 2250, 315));

    // Full-width digits and point typed in a Chinese input method's
    // full-width mode ("１５０") become ASCII as they are typed, as in the
    // survey and azimuth boxes.
    connect(Text1, &QLineEdit::textEdited, this, [this](const QString& typed) {
        const QString ascii = QString::fromStdString(fullWidthToAscii(typed.toStdString()));
        if (ascii == typed)
            return;
        const int caret = Text1->cursorPosition(); // each sign is replaced by one
        // setText does not emit textEdited, so this handler is not entered again, but it does move
        // the caret to the end, hence the restoring line below.
        Text1->setText(ascii);
        Text1->setCursorPosition(caret);
    });
    connect(MyButton1, &MyButton::Click, this, &frmQuery::query);
    connect(Text1, &QLineEdit::returnPressed, this, &frmQuery::query);
    connect(MyButton2, &MyButton::Click, this, &QDialog::close);
    Text1->setFocus();
}

// Both refusals, an unreadable text and a depth without a point, empty the readouts first, so that
// an earlier point is not left beside a depth it does not belong to. The typed text stays for
// correction.
bool frmQuery::query()
{
    // Set without typing (a paste is typing), the text may still be full-width.
    const std::string typed = fullWidthToAscii(Text1->text().toStdString());
    const std::optional<double> depth = parseDepth(typed);
    if (!depth) {
        clearReadouts();
        showProgramMessage(this, QString::fromStdString(queryDepthFaultText(m_data.facts.unit)));
        return false;
    }
    // Index 1 is 垂深, by the order of the items added in the constructor; reordering them would
    // swap the two searches.
    const bool byTvd = Combo1->currentIndex() == 1;
    const PointQuery q = byTvd ? pointAtTvd(m_data, *depth) : pointAtMd(m_data, *depth);
    if (!q.ok()) {
        clearReadouts();
        showProgramMessage(
            this, QString::fromStdString(queryFailureText(q.failure, m_data.facts, byTvd, *depth)));
        return false;
    }
    showPoint(q.point);
    return true;
}

void frmQuery::showPoint(const WellPoint& p)
{
    // The order must match `captions`, as values are paired with boxes by index alone. The array
    // is one shorter than the readouts because the last, 类型, is text.
    const double values[ReadoutCount - 1] = {
        p.md,           p.incl,       pointTypedAzimuth(m_data, p),     p.tvd, p.north, p.east,
        p.displacement, p.closureAzi, pointSection(p, m_sectionAzimuth)};
    for (int n = 0; n < ReadoutCount - 1; ++n)
        readouts[static_cast<std::size_t>(n)]->setText(
            QString::fromStdString(formatFixed2(values[n])));
    // Stations count from 0 inside and from 1 on screen, so station 0 reads "测点 1". This text
    // stands only for a point on a station; the other two kinds replace it.
    QString kind = QStringLiteral("测点 ") + QString::number(p.station + 1);
    if (p.kind == PointKind::Interpolated)
        kind = QStringLiteral("内插");
    else if (p.kind == PointKind::Projected)
        kind = QStringLiteral("外推");
    readouts.back()->setText(kind);
    // Stays empty without a plan, and is worked out once here for the columns that compare the
    // point with the plan.
    std::optional<PlanDeviation> deviation;
    if (!m_plan.empty())
        deviation = deviationFromPlan(m_plan, p.tvd, p.north, p.east);
    for (std::size_t j = 0; j < addedColumns.size(); ++j)
        addedReadouts[j]->setText(
            QString::fromStdString(addedPointText(addedColumns[j], m_data, p, deviation)));
}

void frmQuery::clearReadouts()
{
    for (QLineEdit* box : readouts)
        box->clear();
    for (QLineEdit* box : addedReadouts)
        box->clear();
}

} // namespace norvessa
