#include "query_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "engine/number_format.h"
#include "engine/survey_text_normalise.h"
#include "engine/vertical_section.h"
#include "views/view_window.h"
#include "widgets/assets.h"
#include "widgets/my_button.h"
#include "widgets/program_dialogs.h"
#include "widgets/twips.h"

namespace norvessa {

QString queryFailureMessage(QueryFailure failure)
{
    switch (failure) {
    case QueryFailure::NoStations:
        return QStringLiteral("没有测点，无法查询");
    case QueryFailure::NegativeDepth:
        return QStringLiteral("井深不能小于0");
    case QueryFailure::NegativeTvd:
        return QStringLiteral("垂深不能小于0");
    case QueryFailure::BeyondProjection:
        return QStringLiteral("井深超出末测点1000米，不再外推");
    case QueryFailure::NotReached:
        return QStringLiteral("井眼轨迹（含末测点以下外推1000米）达不到该垂深");
    case QueryFailure::NotComputed:
    case QueryFailure::None:
        break;
    }
    return QStringLiteral("该深度的点无法计算");
}

frmQuery::frmQuery(const WellData& wellData, QWidget* parent) : QDialog(parent), m_data(wellData)
{
    setObjectName(QStringLiteral("frmQuery"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setUpViewWindow(this, QStringLiteral("查询"), listWindowIcon(), 4560, 5280,
                    QColor(192, 255, 255));
    m_sectionAzimuth = defaultSectionAzimuth(m_data);

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems({QStringLiteral("井深"), QStringLiteral("垂深")});
    Combo1->setGeometry(twipsRect(240, 480, 855, 300));
    Combo1->setAccessibleName(QStringLiteral("深度类型"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(1200, 480, 1455, 300));
    Text1->setAccessibleName(QStringLiteral("深度"));
    auto* metres = new QLabel(QStringLiteral("米"), this);
    metres->setGeometry(twipsRect(2700, 510, 255, 255));
    MyButton1 = makeCommandButton(this, QStringLiteral("MyButton1"), QStringLiteral("查询"),
                                  twipsRect(3120, 465, 1095, 330), QColor(255, 0, 0));

    static const char* const captions[ReadoutCount] = {
        "井深(米)", "井斜(度)", "方位(度)",     "垂深(米)",   "南北(米)",
        "东西(米)", "位移(米)", "闭合方位(度)", "视平移(米)", "类型"};
    for (int n = 0; n < ReadoutCount; ++n) {
        const int top = 1020 + n * 345;
        auto* label = new QLabel(QString::fromUtf8(captions[n]), this);
        label->setObjectName(QStringLiteral("Label1_%1").arg(n));
        label->setGeometry(twipsRect(240, top + 30, 1335, 255));
        QLineEdit* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text%1").arg(n + 2));
        box->setGeometry(twipsRect(1680, top, 1455, 300));
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        label->setBuddy(box);
        box->setAccessibleName(label->text());
        readouts[static_cast<std::size_t>(n)] = box;
    }
    Label2 = new QLabel(QStringLiteral("视平移投影方位: ") +
                            QString::fromStdString(formatFixed2(m_sectionAzimuth)) +
                            QStringLiteral("度"),
                        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twipsRect(240, 4500, 2895, 255));

    MyButton2 = makeCommandButton(this, QStringLiteral("MyButton2"), QStringLiteral("退出"),
                                  twipsRect(3300, 4680, 915, 375), QColor(0, 0, 255));
    createDefaultSkinPicture(this, twipsRect(0, 0, 2250, 315));

    // Full-width digits and point typed in a Chinese input method's
    // full-width mode ("１５０") become ASCII as they are typed, as in the
    // survey and azimuth boxes.
    connect(Text1, &QLineEdit::textEdited, this, [this](const QString& typed) {
        const QString ascii = QString::fromStdString(fullWidthToAscii(typed.toStdString()));
        if (ascii == typed)
            return;
        const int caret = Text1->cursorPosition(); // each sign is replaced by one
        Text1->setText(ascii);
        Text1->setCursorPosition(caret);
    });
    connect(MyButton1, &MyButton::Click, this, &frmQuery::query);
    connect(Text1, &QLineEdit::returnPressed, this, &frmQuery::query);
    connect(MyButton2, &MyButton::Click, this, &QDialog::close);
    Text1->setFocus();
}

bool frmQuery::query()
{
    // Set without typing (a paste is typing), the text may still be full-width.
    const std::string typed = fullWidthToAscii(Text1->text().toStdString());
    const std::optional<double> depth = parseDepth(typed);
    if (!depth) {
        clearReadouts();
        showProgramMessage(this, QueryDepthMessage);
        return false;
    }
    const bool byTvd = Combo1->currentIndex() == 1;
    const PointQuery q = byTvd ? pointAtTvd(m_data, *depth) : pointAtMd(m_data, *depth);
    if (!q.ok()) {
        clearReadouts();
        showProgramMessage(this, queryFailureMessage(q.failure));
        return false;
    }
    showPoint(q.point);
    return true;
}

void frmQuery::showPoint(const WellPoint& p)
{
    const double values[ReadoutCount - 1] = {
        p.md,           p.incl,       p.azi,
        p.tvd,          p.north,      p.east,
        p.displacement, p.closureAzi, pointSection(p, m_sectionAzimuth)};
    for (int n = 0; n < ReadoutCount - 1; ++n)
        readouts[static_cast<std::size_t>(n)]->setText(
            QString::fromStdString(formatFixed2(values[n])));
    QString kind = QStringLiteral("测点 ") + QString::number(p.station + 1);
    if (p.kind == PointKind::Interpolated)
        kind = QStringLiteral("内插");
    else if (p.kind == PointKind::Projected)
        kind = QStringLiteral("外推");
    readouts.back()->setText(kind);
}

void frmQuery::clearReadouts()
{
    for (QLineEdit* box : readouts)
        box->clear();
}

} // namespace norvessa
